/*
 * Drives a layer's two channels in step, with each setter passing its value to both through
 * ForBoth. The layer and track pans are combined into one effective pan, whose two gains go to the
 * channels. LayerDisposer ends a layer by handing it to its pool's MemoryReserve when there is
 * one.
 */
#include "engine/StereoLoop.h"

#include "engine/MemoryReserve.h"
#include "engine/SafeValue.h"
#include "engine/SampleBlockPool.h"

#include <cmath>
#include <initializer_list>

namespace sovel
{

void LayerDisposer::operator()(StereoLoop* layer) const noexcept
{
    if (!layer)
        return;
    SampleBlockPool* pool = layer->Left().Pool();
    // Looked up before the channels are detached from the pool below.
    MemoryReserve* reserve = pool ? pool->Reserve() : nullptr;
    if (!reserve)
    {
        delete layer;
        return;
    }
    layer->ForBoth(
        [](LoopChannel& c)
        {
            // ReleaseLayer expects a layer with no blocks, so each channel's ReleaseBlocks runs
            // and its pool link is cleared first; the reserve's Service later deletes the layer.
            c.ReleaseBlocks();
            c.SetPool(nullptr);
        });
    reserve->ReleaseLayer(layer);
}

void StereoLoop::SetDirection(int direction) noexcept
{
    ForBoth([direction](LoopChannel& c) { c.SetDirection(direction); });
}

void StereoLoop::SetRecordDirection(int direction) noexcept
{
    ForBoth([direction](LoopChannel& c) { c.SetRecordDirection(direction); });
}

void StereoLoop::SetPhase(double phase) noexcept
{
    ForBoth([phase](LoopChannel& c) { c.SetPhase(phase); });
}

void StereoLoop::SetTrackPhase(double trackPhase) noexcept
{
    ForBoth([trackPhase](LoopChannel& c) { c.SetTrackPhase(trackPhase); });
}

void StereoLoop::SetLevel(double level) noexcept
{
    ForBoth([level](LoopChannel& c) { c.SetLevel(level); });
}

void StereoLoop::SetFeedback(double feedback) noexcept
{
    ForBoth([feedback](LoopChannel& c) { c.SetFeedback(feedback); });
}

void StereoLoop::SetBlend(double blend) noexcept
{
    ForBoth([blend](LoopChannel& c) { c.SetBlend(blend); });
}

void StereoLoop::SetRate(double rate) noexcept
{
    ForBoth([rate](LoopChannel& c) { c.SetRate(rate); });
}

void StereoLoop::SetRecordAttenuation(double attenuation) noexcept
{
    ForBoth([attenuation](LoopChannel& c) { c.SetRecordAttenuation(attenuation); });
}

void StereoLoop::UpdateEffectivePan() noexcept
{
    // Track pan shifts the layer pan around the centre. Pan 0.8 with track pan 0.9 gives 1.2,
    // clamped to 1, so the left gain is 0 and the right gain is 1.
    mEffectivePan = Clamp(mPan - kCentre + mTrackPan, 0.0, 1.0);
    UpdatePanGains();
}

void StereoLoop::SetPan(double pan) noexcept
{
    // Non-finite values are ignored, leaving the pan and the gains unchanged.
    if (ClampFinite(pan, 0.0, 1.0, mPan))
        UpdateEffectivePan();
}

void StereoLoop::SetTrackPan(double trackPan) noexcept
{
    if (ClampFinite(trackPan, 0.0, 1.0, mTrackPan))
        UpdateEffectivePan();
}

void StereoLoop::UpdatePanGains() noexcept
{
    // Equal-sum law: the two gains add up to 1 and are 0.5 each at the centre.
    constexpr double kHalfPi = 1.57079632679489661923;
    const double left = std::sin((1.0 - mEffectivePan) * kHalfPi);
    const double right = std::sin(mEffectivePan * kHalfPi);
    mLeft.SetPanGain(left * left);
    mRight.SetPanGain(right * right);
}

void StereoLoop::RestoreDefaults() noexcept
{
    ForBoth([](LoopChannel& c) { c.RestoreDefaults(); });
    // Only the layer pan returns to its default; the track pan is kept and the gains are
    // recomputed.
    mPan = mDefaultPan;
    UpdateEffectivePan();
}

bool StereoLoop::RestorePan(const PanState& state) noexcept
{
    // All four values are checked before any is written, so a rejected state changes nothing; the
    // effective pan is taken as saved rather than recomputed.
    for (double value : {state.defaultPan, state.pan, state.trackPan, state.effectivePan})
    {
        if (!std::isfinite(value) || value < 0.0 || value > 1.0)
            return false;
    }
    mDefaultPan = state.defaultPan;
    mPan = state.pan;
    mTrackPan = state.trackPan;
    mEffectivePan = state.effectivePan;
    return true;
}

} // namespace sovel
