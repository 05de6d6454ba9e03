#include "HostTransport.h"

#include <cmath>
#include <cstring>

void HostTransport::SetSampleRate(double sampleRate)
{
    std::lock_guard lock(mMutex);
    if (sampleRate > 0.0)
    {
        mSampleRate = sampleRate;
    }
}

void HostTransport::SetTempo(double beatsPerMinute)
{
    std::lock_guard lock(mMutex);
    if (beatsPerMinute > 0.0)
    {
        mTempo = beatsPerMinute;
    }
}

void HostTransport::SetPlaying(bool playing)
{
    std::lock_guard lock(mMutex);
    if (playing != mPlaying)
    {
        mPlaying = playing;
        mChanged = true;
    }
}

void HostTransport::SetProvidesTimeInfo(bool provides)
{
    std::lock_guard lock(mMutex);
    mProvidesTimeInfo = provides;
}

bool HostTransport::IsPlaying() const
{
    std::lock_guard lock(mMutex);
    return mPlaying;
}

int64_t HostTransport::SamplePosition() const
{
    std::lock_guard lock(mMutex);
    return mPosition;
}

void HostTransport::Advance(int frames)
{
    std::lock_guard lock(mMutex);
    if (mPlaying && frames > 0)
    {
        mPosition += frames;
    }
    mChanged = false;
}

bool HostTransport::Fill(VstTimeInfo& info) const
{
    std::lock_guard lock(mMutex);
    if (!mProvidesTimeInfo)
    {
        return false;
    }
    std::memset(&info, 0, sizeof info);
    const double seconds = static_cast<double>(mPosition) / mSampleRate;
    const double quarters = seconds * mTempo / 60.0;
    info.samplePos = static_cast<double>(mPosition);
    info.sampleRate = mSampleRate;
    // Simulated time, not the wall clock, so that renders repeat exactly.
    info.nanoSeconds = seconds * 1e9;
    info.ppqPos = quarters;
    info.tempo = mTempo;
    info.barStartPos = std::floor(quarters / mBeatsPerBar) * mBeatsPerBar;
    info.timeSigNumerator = mBeatsPerBar;
    info.timeSigDenominator = 4;
    // Every field above is valid whatever was asked for; hosts may give more than requested.
    info.flags =
        kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
    if (mPlaying)
    {
        info.flags |= kVstTransportPlaying;
    }
    if (mChanged)
    {
        info.flags |= kVstTransportChanged;
    }
    return true;
}
