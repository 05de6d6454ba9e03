#include "ui/ThumbnailLayout.h"

#include <algorithm>

namespace
{
using Track = sovel::IndexableList<sovel::StereoLoop>;

// A layer's duration in samples at rate 1.
double DurationOf(const sovel::LoopChannel& channel) noexcept
{
    const double rate = channel.EffectiveRate();
    if (!(rate > 0.0))
    {
        return 0.0;
    }
    return static_cast<double>(
        static_cast<long long>(static_cast<double>(channel.TotalLength()) / rate));
}

// Where the layer's cycle starts within its own duration, in samples at rate 1.
double CycleStartOf(const sovel::LoopChannel& channel, double duration, double scale) noexcept
{
    if (channel.Origin() <= channel.StartIndex())
    {
        double start = channel.StartIndex() * scale + duration * channel.EffectivePhase();
        if (start > duration)
        {
            start -= duration;
        }
        return start;
    }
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
    const int begin = std::clamp(segment.left, left, right);
    const int end = std::clamp(segment.left + segment.width, left, right);
    segment = {begin, end - begin};
}
} // namespace

namespace ThumbnailLayoutOf
{
ThumbnailLayout Compute(const Track* track, int layerIndex, int left, int right) noexcept
{
    ThumbnailLayout layout;
    if (track == nullptr || layerIndex < 0 || layerIndex >= track->LayerCount())
    {
        return layout;
    }
    const sovel::StereoLoop* layer = track->Layer(layerIndex);
    if (layer == nullptr)
    {
        return layout;
    }
    const sovel::LoopChannel& channel = layer->Left();
    const double duration = DurationOf(channel);
    if (!(duration > 0.0))
    {
        return layout;
    }
    double longest = 0.0;
    if (track->LongestIndex() < track->ActiveLayers())
    {
        if (const sovel::StereoLoop* longestLayer = track->Layer(track->LongestIndex()))
        {
            longest = DurationOf(longestLayer->Left());
        }
    }
    const double rate = channel.EffectiveRate();
    const double scale = rate > 0.0 ? 1.0 / rate : 1.0;
    const double recorded = channel.Recorded() * scale;
    const double start = CycleStartOf(channel, duration, scale);
    const double overflow = start + recorded - duration;
    const double mainLength = overflow > 0.0 ? recorded - overflow : recorded;

    layout.drawn = true;
    layout.active = layerIndex < track->ActiveLayers();
    layout.muted = layer->Muted();
    layout.wrapped = overflow > 0.0;
    const int innerLeft = left + 3;
    const int innerWidth = right - 2 - innerLeft;
    const int columns = right - left - 4;
    if (longest > 0.0)
    {
        auto pixels = [&](double samples) { return static_cast<int>(samples / longest * columns); };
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
