// The Doravo's audio block: host sync, the editor refresh timers, the pool reserve and the mix.
#include "core/Doravo.h"

#include "engine/DenormalGuard.h"

#include <algorithm>

using sovel::Track;

namespace
{
constexpr int kBusCount = 4;
// The widest channel configuration, "2-8".
constexpr int kMaxOutputChannels = 8;

void Clear(double* samples, int frames) noexcept
{
    std::fill(samples, samples + frames, 0.0);
}

void Scale(double* samples, int frames, double factor) noexcept
{
    for (int k = 0; k < frames; ++k)
    {
        samples[k] *= factor;
    }
}

void AddScaled(double* out, const double* in, int frames, double factor) noexcept
{
    for (int k = 0; k < frames; ++k)
    {
        out[k] += factor * in[k];
    }
}
} // namespace

void Doravo::ProcessBlock(double** inputs, double** outputs, int frames) noexcept
{
    // A negative frame count is treated as an empty block: the timers advance by zero and every
    // RenderSpan call returns before touching a buffer.
    const sovel::DenormalGuard denormalGuard;
    frames = std::max(frames, 0);
    const int position = SamplePosition();
    const bool running = HostTransportPlaying();
    ReadHostGrid();
    // A negative mHostPosition is taken up from the current sample position, and the status line
    // is cleared at the same moment.
    if (mHostPosition < 0)
    {
        mHostPosition = position;
        ShowStatus("");
    }
    // FollowHostTransport compares the host's state with mHostWasPlaying, so that flag is updated
    // only after it runs. It is updated even while sync is off, so turning sync on while the host
    // is already playing triggers no start.
    if (mHostSync != 0)
    {
        FollowHostTransport(running);
    }
    mHostWasPlaying = running ? 1 : 0;
    // This is read after FollowHostTransport, because that call may have just started or stopped
    // the play state.
    const bool playing = mPlayState == sovel::PlayState::kPlaying;
    if (mMemoryTimer.Advance(frames))
    {
        ShowMemoryUse();
    }
    if (mPositionTimer.Advance(frames))
    {
        RefreshPositions();
    }
    if (mMeterTimer.Advance(frames))
    {
        RefreshMeters(playing);
    }
    // The reserve is topped up before anything renders and trimmed again once the block is done.
    mPool.TopUpReserve(mRecording != 0);
    if (playing)
    {
        mHostPosition = position;
    }
    // The relocation check compares the host's ppq with mExpectedPpq, which the previous block set
    // further down, so this must run before that value is overwritten.
    FollowHostPosition();
    const bool armed = mArmedRecorder != RecorderAction::kNone || mArmedLayer != LayerAction::kNone;
    // A value of -1 means nothing is armed or no boundary falls in this block. For example, with
    // 512 frames and a boundary at 200, frames 0 to 199 render, the armed actions run, and then
    // the remaining 312 frames render from offset 200.
    const int boundary = armed ? mGrid.BoundaryOffsetIn(mQuantize, frames) : -1;
    // Both spans share one MixFactors, so the output-level smoother advances once per block, not
    // once per span.
    MixFactors factors;
    if (boundary >= 0)
    {
        RenderSpan(inputs, outputs, 0, boundary, factors);
        RunArmedActions();
        RenderSpan(inputs, outputs, boundary, frames - boundary, factors);
    }
    else
    {
        RenderSpan(inputs, outputs, 0, frames, factors);
    }
    mExpectedPpq = mGrid.PpqAfter(frames);
    mGridWasValid = mGrid.valid;
    mPool.TrimReserve();
}

void Doravo::RenderSpan(double** inputs, double** outputs, int offset, int frames,
                        MixFactors& factors) noexcept
{
    if (frames <= 0)
    {
        return;
    }
    double* in[2] = {inputs[0] + offset, inputs[1] + offset};
    double* out[kMaxOutputChannels];
    const int channels = std::min(NOutChannels(), kMaxOutputChannels);
    for (int ch = 0; ch < channels; ++ch)
    {
        out[ch] = outputs[ch] + offset;
    }
    if (mPlayState != sovel::PlayState::kPlaying)
    {
        // Paused or stopped: silence, rather than whatever the host left in its buffers or
        // the last block repeated from the single-precision scratch buffers.
        for (int ch = 0; ch < channels; ++ch)
        {
            Clear(out[ch], frames);
        }
        return;
    }
    // Only the first span that actually plays fills the factors; a second span in the same block
    // reuses them.
    if (!factors.ready)
    {
        const double master = mSmoother.Advance(mOutputLevelGain);
        factors = {true, master * mWetGain, master * mDryGain};
    }
    // The played count of each playing track is what FollowHostPosition compares with the host's
    // elapsed samples.
    for (int t = 0; t < kTrackCount; ++t)
    {
        if (mTracks[t].PlayState() == sovel::PlayState::kPlaying)
        {
            mTrackClock[t].played += frames;
        }
    }
    MixBlock(in, out, frames, factors);
}

void Doravo::FollowHostTransport(bool running) noexcept
{
    // Only transitions act: a host that keeps running, or keeps stopped, leaves the play state
    // alone.
    if (running && mHostWasPlaying == 0)
    {
        GetParam(kPlay)->SetFromNormalized(1.0);
        mPanels.SetControlsFromPlug(kPlay, 1.0);
        mPlayState = sovel::PlayState::kPlaying;
    }
    else if (!running && mHostWasPlaying != 0)
    {
        // The take is committed first: its auto-play must not restart a transport that the
        // host has just stopped.
        StopRecording();
        GetParam(kPlay)->SetFromNormalized(0.0);
        mPanels.SetControlsFromPlug(kPlay, 0.0);
        mPlayState = sovel::PlayState::kStopped;
    }
}

int Doravo::OutputChannelOfBus(int bus) const noexcept
{
    // Bus 0, and any bus outside 0 to 3, goes to the main pair. Bus b uses channels 2b and 2b+1
    // only when both are connected; for example, bus 2 uses channels 4 and 5, otherwise it falls
    // back to channel 0.
    if (bus <= 0 || bus >= kBusCount)
    {
        return 0;
    }
    const int first = 2 * bus;
    return IsOutputConnected(first) && IsOutputConnected(first + 1) ? first : 0;
}

void Doravo::MixBlock(double** inputs, double** outputs, int frames,
                      const MixFactors& factors) noexcept
{
    // The host may hand the same buffer as input and output; the outputs are cleared before
    // the tracks record and the dry signal is added, so keep the input aside in that case.
    double* in[2] = {inputs[0], inputs[1]};
    for (int c = 0; c < 2; ++c)
    {
        const bool aliased =
            std::find(outputs, outputs + NOutChannels(), in[c]) != outputs + NOutChannels();
        // If the copy buffer cannot be reserved, in[c] keeps pointing at the host's buffer.
        if (aliased && mInputCopy[c].Reserve(frames))
        {
            std::copy(in[c], in[c] + frames, mInputCopy[c].Data());
            in[c] = mInputCopy[c].Data();
        }
    }
    int busChannel[kBusCount];
    for (int bus = 0; bus < kBusCount; ++bus)
    {
        busChannel[bus] = OutputChannelOfBus(bus);
    }
    // Every output is zeroed before the tracks write into their bus pairs.
    for (int ch = 0; ch < NOutChannels(); ++ch)
    {
        Clear(outputs[ch], frames);
    }
    for (Track& track : mTracks)
    {
        // An out-of-range bus is clamped into 0 to 3 before the lookup.
        const int ch = busChannel[std::clamp(track.OutputBus(), 0, kBusCount - 1)];
        track.Process(in[0], in[1], outputs[ch], outputs[ch + 1], frames);
    }
    const double wetFactor = factors.wet;
    const double dryFactor = factors.dry;
    // The wet factor covers everything the tracks wrote. The dry signal is added afterwards, so it
    // is scaled by the dry factor alone.
    for (int ch = 0; ch < NOutChannels(); ++ch)
    {
        Scale(outputs[ch], frames, wetFactor);
    }
    // The dry input is heard only while not recording; during a take, this branch advances the
    // recording panel's timer instead.
    if (mRecording == 0)
    {
        const int bus = mDryOutputBus == kDryFollowsRecordTrack ? mTracks[mRecordTrack].OutputBus()
                                                                : mDryOutputBus;
        const int ch = busChannel[std::clamp(bus, 0, kBusCount - 1)];
        AddScaled(outputs[ch], in[0], frames, dryFactor);
        AddScaled(outputs[ch + 1], in[1], frames, dryFactor);
    }
    else if (mRecordingPanelTimer.Advance(frames))
    {
        RefreshRecordingPanel();
    }
}
