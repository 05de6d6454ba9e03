/*
 * Keeps the simulated transport state under one mutex. Setters change tempo, signature, position,
 * loop and play state. Advance moves the position after each block and wraps it inside the loop,
 * and Fill converts the state into a VstTimeInfo record. Position and loop are stored in samples,
 * so LocateBars and SetLoopBars convert bars with the tempo and signature in force at the time of
 * the call; a later tempo change does not move them.
 */
#include "HostTransport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void HostTransport::SetSampleRate(double sampleRate)
{
    std::lock_guard lock(mMutex);
    if (sampleRate > 0.0)
    {
        // The song position and the loop stay where they are in time.
        const double scale = sampleRate / mSampleRate;
        // Example: going from 44100 to 48000 Hz moves position 44100 to 48000, which is still one
        // second.
        mPosition = std::llround(static_cast<double>(mPosition) * scale);
        mLoopStart = std::llround(static_cast<double>(mLoopStart) * scale);
        mLoopEnd = std::llround(static_cast<double>(mLoopEnd) * scale);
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

bool HostTransport::SetSignature(int numerator, int denominator)
{
    // Validated before locking; a rejected pair leaves the current signature unchanged.
    const bool powerOfTwo = denominator > 0 && (denominator & (denominator - 1)) == 0;
    if (numerator < 1 || numerator > 64 || !powerOfTwo || denominator > 64)
    {
        return false;
    }
    std::lock_guard lock(mMutex);
    mNumerator = numerator;
    mDenominator = denominator;
    return true;
}

int64_t HostTransport::SampleOfBars(double bars) const
{
    const double samplesPerQuarter = mSampleRate * 60.0 / mTempo;
    // Negative bars clamp to the song start. At 120 BPM, 44100 Hz and 4/4, a quarter is 22050
    // samples and one bar is 88200.
    return std::llround(std::max(bars, 0.0) * QuartersPerBar() * samplesPerQuarter);
}

void HostTransport::LocateBars(double bars)
{
    std::lock_guard lock(mMutex);
    mPosition = SampleOfBars(bars);
    mChanged = true;
}

void HostTransport::SetLoopBars(double startBars, double endBars)
{
    std::lock_guard lock(mMutex);
    mLoopStart = SampleOfBars(startBars);
    mLoopEnd = SampleOfBars(endBars);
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

double HostTransport::SamplesPerBar(double sampleRate) const
{
    std::lock_guard lock(mMutex);
    return QuartersPerBar() * sampleRate * 60.0 / mTempo;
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
    // The changed flag lasts only until the next Advance, which means for the one block after a
    // locate, a play-state change or a loop jump.
    mChanged = false;
    if (mPlaying && frames > 0)
    {
        // Wrapping applies only when the block starts before the loop end; a position already past
        // the end plays on. Example: loop 0 to 1000, position 900 and 512 frames give 1412, which
        // wraps to 0 + 412 % 1000 = 412.
        const bool inLoop = mLoopEnd > mLoopStart && mPosition < mLoopEnd;
        mPosition += frames;
        if (inLoop && mPosition >= mLoopEnd)
        {
            mPosition = mLoopStart + (mPosition - mLoopEnd) % (mLoopEnd - mLoopStart);
            mChanged = true;
        }
    }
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
    const double bar = QuartersPerBar();
    // Bar start in quarters: in 6/8 a bar is 3 quarters, so ppq 7.5 gives a bar start of 6.
    info.barStartPos = std::floor(quarters / bar) * bar;
    info.timeSigNumerator = mNumerator;
    info.timeSigDenominator = mDenominator;
    // Every field above is valid whatever was asked for; hosts may give more than requested.
    info.flags =
        kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
    if (mLoopEnd > mLoopStart)
    {
        const double quartersPerSample = mTempo / 60.0 / mSampleRate;
        // Loop bounds are converted from samples to quarters at the current tempo and rate.
        info.cycleStartPos = static_cast<double>(mLoopStart) * quartersPerSample;
        info.cycleEndPos = static_cast<double>(mLoopEnd) * quartersPerSample;
        info.flags |= kVstCyclePosValid | kVstTransportCycleActive;
    }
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
