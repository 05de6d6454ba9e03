/*
 * Turns one loop layer into thumbnail pixels in two steps: Measure reads the layer's left channel
 * and the track's longest active layer into a span of samples at rate 1, and Compute scales that
 * span against the longest layer into pixel columns. A recorded part that runs past the layer's
 * end is split into a main segment and a wrap segment drawn from the left edge.
 */
#include "ui/ThumbnailLayout.h"

#include <algorithm>

namespace
{
using Track = sovel::IndexableList<sovel::StereoLoop>;

// A layer's duration in samples at rate 1.
double DurationOf(const sovel::LoopChannel& channel) noexcept
{
    const double rate = channel.EffectiveRate();
    // The negated test also catches NaN, so any rate not above zero gives duration 0.
    if (!(rate > 0.0))
    {
        return 0.0;
    }
    // Truncates to whole samples: length 48001 at rate 2 gives 24000.
    return static_cast<double>(
        static_cast<long long>(static_cast<double>(channel.TotalLength()) / rate));
}

// Where the layer's cycle starts within its own duration, in samples at rate 1.
double CycleStartOf(const sovel::LoopChannel& channel, double duration, double scale) noexcept
{
    // When the origin is at or before the start index, the start is the scaled start index plus
    // the phase's share of the duration, wrapped once past the end; with start index 1000, scale
    // 0.5, duration 4000 and phase 0.9, 500 + 3600 = 4100 becomes 100.
    if (channel.Origin() <= channel.StartIndex())
    {
        double start = channel.StartIndex() * scale + duration * channel.EffectivePhase();
        if (start > duration)
        {
            start -= duration;
        }
        return start;
    }
    // Otherwise the record-start and phase offsets are moved by one cycle at most to fall inside
    // the window, then truncated and scaled.
    double position = channel.RecordStartOffset() + channel.PhaseOffset();
    if (position < channel.WindowStart())
    {
        position += channel.CycleLength();
    }
    else if (position >= channel.WindowEnd())
    {
        position -= channel.CycleLength();
    }
    return static_cast<double>(static_cast<long long>(position)) * scale;
}
void ClipTo(ThumbnailSegment& segment, int left, int right) noexcept
{
    // Clamping both ends means a segment lying wholly outside the bounds collapses to width 0 at
    // the nearer bound.
    const int begin = std::clamp(segment.left, left, right);
    const int end = std::clamp(segment.left + segment.width, left, right);
    segment = {begin, end - begin};
}
} // namespace

namespace ThumbnailLayoutOf
{
ThumbnailSpan Measure(const Track* track, int layerIndex) noexcept
{
    ThumbnailSpan span;
    if (track == nullptr || layerIndex < 0 || layerIndex >= track->LayerCount())
    {
        return span;
    }
    const sovel::StereoLoop* layer = track->Layer(layerIndex);
    if (layer == nullptr)
    {
        return span;
    }
    span.layerIndex = layerIndex;
    const sovel::LoopChannel& channel = layer->Left();
    const double duration = DurationOf(channel);
    if (!(duration > 0.0))
    {
        return span;
    }
    // Without an active longest layer, longest stays 0 and Compute fills the inner area instead of
    // scaling.
    if (track->LongestIndex() < track->ActiveLayers())
    {
        if (const sovel::StereoLoop* longestLayer = track->Layer(track->LongestIndex()))
        {
            span.longest = DurationOf(longestLayer->Left());
        }
    }
    const double rate = channel.EffectiveRate();
    const double scale = rate > 0.0 ? 1.0 / rate : 1.0;
    span.drawn = true;
    span.active = layerIndex < track->ActiveLayers();
    span.duration = duration;
    span.recorded = channel.Recorded() * scale;
    span.start = CycleStartOf(channel, duration, scale);
    return span;
}

ThumbnailLayout Compute(const ThumbnailSpan& span, int left, int right) noexcept
{
    ThumbnailLayout layout;
    if (!span.drawn)
    {
        return layout;
    }
    const double longest = span.longest;
    const double recorded = span.recorded;
    const double start = span.start;
    // With duration 1000, start 800 and recorded 500, overflow is 300, so the main part is 200 and
    // the wrap is 300.
    const double overflow = start + recorded - span.duration;
    const double mainLength = overflow > 0.0 ? recorded - overflow : recorded;

    layout.drawn = true;
    layout.active = span.active;
    layout.wrapped = overflow > 0.0;
    const int innerLeft = left + 3;
    const int innerWidth = right - 2 - innerLeft;
    // With left 0 and right 100, the inner area spans columns 3 to 98 (width 95), while 96 columns
    // map the longest layer.
    const int columns = right - left - 4;
    if (longest > 0.0)
    {
        auto pixels = [&](double samples) { return static_cast<int>(samples / longest * columns); };
        // Both segments are at least 2 pixels wide so that short parts stay visible.
        layout.main = {innerLeft + pixels(start), std::max(2, pixels(mainLength))};
        layout.wrap = {innerLeft, std::max(2, pixels(overflow))};
    }
    else
    {
        layout.main = {innerLeft, innerWidth};
        layout.wrap = {innerLeft, innerWidth};
    }
    // A redo layer can be longer than the longest active one: keep it inside the thumbnail's
    // inner area rather than over the ticks or the neighbouring controls.
    ClipTo(layout.main, innerLeft, innerLeft + innerWidth);
    ClipTo(layout.wrap, innerLeft, innerLeft + innerWidth);
    return layout;
}
} // namespace ThumbnailLayoutOf
