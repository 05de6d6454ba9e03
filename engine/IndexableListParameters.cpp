/*
 * Keeps each track parameter as a TrackValue, which is the track's own value times a global
 * factor. Each setter clamps its input and recomputes the product, and only when the input is
 * accepted does it push the product into the layers. Level is pushed as AudibleLevel, so mute and
 * solo reach the channels through the same path, and it also reaches the pending layer. Rate, pan,
 * feedback, blend, phase and direction are pushed only into the stack's layers. Output bus and
 * play state accept only listed values and push nothing.
 */
#include "engine/IndexableList.h"

#include "engine/SafeValue.h"

namespace sovel
{

namespace
{
// Bounds of what a track setter accepts; the channels clamp their products again.
constexpr double kMaxTrackFactor = 1.0e6;
} // namespace

bool IndexableList<StereoLoop>::TrackValue::Set(double v, double lo, double hi) noexcept
{
    // When ClampFinite refuses v, effective stays as it was and false tells the caller to push
    // nothing. Value and factor are each clamped to the same bounds, so their product can fall
    // outside them; for example, a value of 0.5 with a factor of 2 gives an effective value of
    // 1.0.
    if (!ClampFinite(v, lo, hi, value))
        return false;
    effective = value * factor;
    return true;
}

bool IndexableList<StereoLoop>::TrackValue::SetFactor(double f, double lo, double hi) noexcept
{
    if (!ClampFinite(f, lo, hi, factor))
        return false;
    effective = value * factor;
    return true;
}

void IndexableList<StereoLoop>::PushRate() noexcept
{
    const double rate = mRate.effective;
    ForEachLayer([rate](LoopChannel& c) { c.SetTrackRate(rate); });
}

double IndexableList<StereoLoop>::AudibleLevel() const noexcept
{
    // Solo outranks mute: a soloed track that is also muted still plays at its level. A track that
    // is not soloed is silent when it is muted or when another track is soloed.
    return (!mSolo && (mMute || mSoloedOut)) ? 0.0 : mLevel.effective;
}

void IndexableList<StereoLoop>::PushLevel() noexcept
{
    const double level = AudibleLevel();
    auto push = [level](LoopChannel& c) { c.SetTrackLevel(level); };
    ForEachLayer(push);
    if (mPending)
        mPending->ForBoth(push);
}

void IndexableList<StereoLoop>::PushPan() noexcept
{
    // Pan is set per stereo layer rather than per channel, because it splits one level between
    // left and right.
    for (auto& layer : mLayers)
        layer->SetTrackPan(mPan.effective);
}

void IndexableList<StereoLoop>::PushFeedback() noexcept
{
    const double feedback = mFeedback.effective;
    ForEachLayer([feedback](LoopChannel& c) { c.SetTrackFeedback(feedback); });
}

void IndexableList<StereoLoop>::PushBlend() noexcept
{
    const double blend = mBlend.effective;
    ForEachLayer([blend](LoopChannel& c) { c.SetTrackBlend(blend); });
}

void IndexableList<StereoLoop>::PushPhase() noexcept
{
    for (auto& layer : mLayers)
        layer->SetTrackPhase(mPhase.effective);
}

void IndexableList<StereoLoop>::PushDirections() noexcept
{
    const DirectionMode mode = mDirectionMode;
    ForEachLayer(
        [mode](LoopChannel& c)
        {
            // Each mode starts from the channel's recorded default, so a return to kAsRecorded
            // restores every layer. In kFlipped, forward becomes reverse and reverse becomes
            // forward, while ping-pong is left as ping-pong.
            const int d = c.DefaultDirection();
            if (mode == DirectionMode::kAllPingPong)
                c.SetDirection(kDirectionPingPong);
            else if (mode == DirectionMode::kFlipped && d != kDirectionPingPong)
                c.SetDirection(d == kDirectionForward ? kDirectionReverse : kDirectionForward);
            else
                c.SetDirection(d);
        });
}

void IndexableList<StereoLoop>::SetRate(double rate) noexcept
{
    if (mRate.Set(rate, LoopChannel::kMinRate, LoopChannel::kMaxRate))
        PushRate();
}

void IndexableList<StereoLoop>::SetRateFactor(double factor) noexcept
{
    if (mRate.SetFactor(factor, LoopChannel::kMinRate, LoopChannel::kMaxRate))
        PushRate();
}

void IndexableList<StereoLoop>::SetDirectionMode(DirectionMode mode) noexcept
{
    // Rejects numbers cast into the enum that are not among its three choices.
    if (mode < DirectionMode::kAsRecorded || mode > DirectionMode::kAllPingPong)
        return;
    mDirectionMode = mode;
    PushDirections();
}

void IndexableList<StereoLoop>::SetLevel(double level) noexcept
{
    if (mLevel.Set(level, 0.0, kMaxTrackFactor))
        PushLevel();
}

void IndexableList<StereoLoop>::SetMute(bool mute) noexcept
{
    // Mute, solo and soloed-out push the level even when the flag did not change.
    mMute = mute;
    PushLevel();
}

void IndexableList<StereoLoop>::SetSolo(bool solo) noexcept
{
    mSolo = solo;
    PushLevel();
}

void IndexableList<StereoLoop>::SetSoloedOut(bool soloedOut) noexcept
{
    mSoloedOut = soloedOut;
    PushLevel();
}

void IndexableList<StereoLoop>::SetPan(double pan) noexcept
{
    if (mPan.Set(pan, 0.0, 1.0))
        PushPan();
}

void IndexableList<StereoLoop>::SetFeedback(double feedback) noexcept
{
    if (mFeedback.Set(feedback, 0.0, kMaxTrackFactor))
        PushFeedback();
}

void IndexableList<StereoLoop>::SetFeedbackFactor(double factor) noexcept
{
    if (mFeedback.SetFactor(factor, 0.0, kMaxTrackFactor))
        PushFeedback();
}

void IndexableList<StereoLoop>::SetBlend(double blend) noexcept
{
    if (mBlend.Set(blend, 0.0, kMaxTrackFactor))
        PushBlend();
}

void IndexableList<StereoLoop>::SetBlendFactor(double factor) noexcept
{
    if (mBlend.SetFactor(factor, 0.0, kMaxTrackFactor))
        PushBlend();
}

void IndexableList<StereoLoop>::SetPhase(double phase) noexcept
{
    // Phase is the only parameter here that may go negative.
    if (mPhase.Set(phase, -kMaxTrackFactor, kMaxTrackFactor))
        PushPhase();
}

void IndexableList<StereoLoop>::SetOutputBus(int bus) noexcept
{
    // Only buses 0 to 3 are accepted; any other number leaves the current bus.
    if (bus >= 0 && bus <= 3)
        mOutputBus = bus;
}

void IndexableList<StereoLoop>::SetPlayState(sovel::PlayState state) noexcept
{
    // Any state other than playing or stopped is ignored.
    if (state == sovel::PlayState::kPlaying || state == sovel::PlayState::kStopped)
        mPlayState = state;
}

} // namespace sovel
