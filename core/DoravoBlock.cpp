// The Doravo's audio block: host sync, the editor refresh timers, the pool reserve and the mix.
#include "core/Doravo.h"

#include "engine/DenormalGuard.h"

#include <algorithm>

namespace
{
constexpr int kBusCount = 4;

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
    const sovel::DenormalGuard denormalGuard;
    frames = std::max(frames, 0);
    const int position = SamplePosition();
    const bool running = HostTransportPlaying();
    if (mHostPosition < 0)
    {
        mHostPosition = position;
        ShowStatus("");
    }
    if (mHostSync != 0)
    {
        FollowHostTransport(running);
    }
    mHostWasPlaying = running ? 1 : 0;
    const bool playing = mPlayState == kPlaying;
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
    mPool.TopUpReserve(mRecording != 0);
    if (playing)
    {
        mHostPosition = position;
        MixBlock(inputs, outputs, frames);
    }
    else
    {
        // Paused or stopped: silence, rather than whatever the host left in its buffers or
        // the last block repeated from the single-precision scratch buffers.
        for (int ch = 0; ch < NOutChannels(); ++ch)
        {
            Clear(outputs[ch], frames);
        }
    }
    mPool.TrimReserve();
}

void Doravo::FollowHostTransport(bool running) noexcept
{
    if (running && mHostWasPlaying == 0)
    {
        GetParam(kPlay)->SetFromNormalized(1.0);
        mPanels.SetControlsFromPlug(kPlay, 1.0);
        mPlayState = kPlaying;
    }
    else if (!running && mHostWasPlaying != 0)
    {
        // The take is committed first: its auto-play must not restart a transport that the
        // host has just stopped.
        StopRecording();
        GetParam(kPlay)->SetFromNormalized(0.0);
        mPanels.SetControlsFromPlug(kPlay, 0.0);
        mPlayState = kStopped;
    }
}

int Doravo::OutputChannelOfBus(int bus) const noexcept
{
    if (bus <= 0 || bus >= kBusCount)
    {
        return 0;
    }
    const int first = 2 * bus;
    return IsOutputConnected(first) && IsOutputConnected(first + 1) ? first : 0;
}

void Doravo::MixBlock(double** inputs, double** outputs, int frames) noexcept
{
    // The host may hand the same buffer as input and output; the outputs are cleared before
    // the tracks record and the dry signal is added, so keep the input aside in that case.
    double* in[2] = {inputs[0], inputs[1]};
    for (int c = 0; c < 2; ++c)
    {
        const bool aliased =
            std::find(outputs, outputs + NOutChannels(), in[c]) != outputs + NOutChannels();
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
    for (int ch = 0; ch < NOutChannels(); ++ch)
    {
        Clear(outputs[ch], frames);
    }
    for (Track& track : mTracks)
    {
        const int ch = busChannel[std::clamp(track.OutputBus(), 0, kBusCount - 1)];
        track.Process(in[0], in[1], outputs[ch], outputs[ch + 1], frames);
    }
    const double master = mSmoother.Advance(mOutputLevelGain);
    const double wetFactor = master * mWetGain;
    const double dryFactor = master * mDryGain;
    for (int ch = 0; ch < NOutChannels(); ++ch)
    {
        Scale(outputs[ch], frames, wetFactor);
    }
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
