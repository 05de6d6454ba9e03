#pragma once

#include "engine/LoopChannel.h"

#include <memory>

namespace sovel
{

// One layer: a left and a right LoopChannel that are always driven together, and the layer's
// pan. Every setter forwards to both channels, so their lengths, indexes and parameter values
// stay equal; only the pan gain differs between them.
class StereoLoop
{
  public:
    static constexpr double kCentre = 0.5;

    StereoLoop() noexcept = default;
    StereoLoop(const StereoLoop&) = delete;
    StereoLoop& operator=(const StereoLoop&) = delete;

    LoopChannel& Left() noexcept { return mLeft; }
    LoopChannel& Right() noexcept { return mRight; }
    const LoopChannel& Left() const noexcept { return mLeft; }
    const LoopChannel& Right() const noexcept { return mRight; }

    // Calls f on the left channel, then on the right one.
    template <typename F> void ForBoth(F&& f)
    {
        f(mLeft);
        f(mRight);
    }

    void SetDirection(int direction) noexcept;
    void SetRecordDirection(int direction) noexcept;
    void SetPhase(double phase) noexcept;
    void SetTrackPhase(double trackPhase) noexcept;
    void SetLevel(double level) noexcept;
    void SetFeedback(double feedback) noexcept;
    void SetBlend(double blend) noexcept;
    void SetRate(double rate) noexcept;
    void SetRecordAttenuation(double attenuation) noexcept;
    // Layer pan 0 (left) .. 1 (right).
    void SetPan(double pan) noexcept;
    void SetTrackPan(double trackPan) noexcept;
    void UpdatePanGains() noexcept;
    void RestoreDefaults() noexcept;
    // The layer's own mute (ramped over the fade length); kept with the layer.
    void SetMuted(bool muted) noexcept
    {
        mLeft.SetMuted(muted);
        mRight.SetMuted(muted);
    }
    bool Muted() const noexcept { return mLeft.Muted(); }
    // Both channels' heads as LoopChannel::JumpAhead moves them.
    void JumpAhead(double samples) noexcept
    {
        mLeft.JumpAhead(samples);
        mRight.JumpAhead(samples);
    }

    double Pan() const noexcept { return mPan; }
    double EffectivePan() const noexcept { return mEffectivePan; }

    // The pan values of a saved layer.
    struct PanState
    {
        double defaultPan, pan, trackPan, effectivePan;
    };
    PanState SavedPan() const noexcept { return {mDefaultPan, mPan, mTrackPan, mEffectivePan}; }
    // False (nothing changed) for values outside 0..1; the channels' pan gains are restored
    // with the channels.
    bool RestorePan(const PanState& state) noexcept;

  private:
    void UpdateEffectivePan() noexcept;

    LoopChannel mLeft;
    LoopChannel mRight;
    double mDefaultPan = kCentre;
    double mPan = kCentre;
    double mTrackPan = kCentre;
    double mEffectivePan = kCentre;
};

// Ends a layer's life: with a pool that has a MemoryReserve, its storage and then the layer
// itself go to the reserve's worker (a few steps, no allocator call, safe on the audio
// thread); otherwise it is simply deleted.
struct LayerDisposer
{
    void operator()(StereoLoop* layer) const noexcept;
};

using LayerPtr = std::unique_ptr<StereoLoop, LayerDisposer>;

} // namespace sovel
