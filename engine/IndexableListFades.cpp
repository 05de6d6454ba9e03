/*
 * Turns a fade time into samples and pushes it into every channel, and carries the per-block fade
 * work that Process runs around its rendering. RecordMargins runs before the active layers render
 * and feeds input to stopped takes still taking a margin. RenderFadingLayers runs after them and
 * adds switched-off layers that still sound. AddRelease adds the ramp that follows Panic.
 * SwitchLayers is the link to the stack operations: it marks the layers whose audibility a change
 * of the active count flipped, so that the channels can ramp them.
 */
#include "engine/IndexableList.h"

#include <cmath>

namespace sovel
{

namespace
{
constexpr double kMaxFadeMs = 1000.0;
} // namespace

void IndexableList<StereoLoop>::SetFadeTime(double milliseconds) noexcept
{
    // A non-finite time is ignored, leaving the previous fade. Otherwise it is clamped to 0..1000
    // ms; for example, 10 ms at 44100 Hz gives lround(441.0) = 441 samples.
    if (!std::isfinite(milliseconds))
        return;
    mFadeMs = milliseconds < 0.0 ? 0.0 : (milliseconds > kMaxFadeMs ? kMaxFadeMs : milliseconds);
    mFadeSamples = int(std::lround(mFadeMs * 0.001 * mSampleRate));
    PushFade();
}

void IndexableList<StereoLoop>::PushFade() noexcept
{
    const int samples = mFadeSamples;
    auto push = [samples](LoopChannel& c) { c.SetFadeLength(samples); };
    ForEachLayer(push);
    if (mPending)
        mPending->ForBoth(push);
}

// For example, going from 3 to 5 active layers switches layers 3 and 4 on, and going from 5 to 2
// switches layers 2, 3 and 4 off. The LayerCount bound keeps an index past the list from being
// touched.
void IndexableList<StereoLoop>::SwitchLayers(int before) noexcept
{
    const int after = mActiveLayers;
    const bool on = after > before;
    const int first = on ? before : after;
    const int last = on ? after : before;
    for (int i = first; i < last && i < LayerCount(); ++i)
        mLayers[size_t(i)]->ForBoth([on](LoopChannel& c) { c.SetSwitchedOn(on); });
}

void IndexableList<StereoLoop>::RecordMargins(const double* in0, const double* in1, int n) noexcept
{
    if (!in0 || !in1)
        return;
    auto record = [in0, in1, n](StereoLoop& layer)
    {
        // Only the left channel is asked, so both channels of a layer must take their margin in
        // step.
        if (!layer.Left().MarginPending())
            return;
        layer.Left().RecordMargin(in0, n);
        layer.Right().RecordMargin(in1, n);
    };
    for (auto& layer : mLayers)
        record(*layer);
    // While the track is recording, the pending layer gets its input through RecordInput in
    // Process, so here it counts only as a stopped take.
    if (mPending && !mRecording)
        record(*mPending);
}

void IndexableList<StereoLoop>::RenderFadingLayers(double* left, double* right, int n) noexcept
{
    for (int i = mActiveLayers; i < LayerCount(); ++i)
    {
        StereoLoop& layer = *mLayers[size_t(i)];
        if (!layer.Left().Sounding())
            continue;
        layer.Left().RenderAdd(left, n);
        layer.Right().RenderAdd(right, n);
    }
}

void IndexableList<StereoLoop>::AddRelease(double* left, double* right, int n) noexcept
{
    for (int k = 0; k < n && mReleaseRemaining > 0; ++k)
    {
        // Dividing by the length plus one keeps the gain below 1 and above 0; for example, with
        // length 4 and 4 remaining the gains are 4/5, 3/5, 2/5 and 1/5, and then the loop stops.
        const double g = double(mReleaseRemaining) / (mReleaseLength + 1);
        left[k] += g * mReleaseLeft;
        right[k] += g * mReleaseRight;
        --mReleaseRemaining;
    }
}

} // namespace sovel
