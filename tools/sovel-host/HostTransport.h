// The simulated transport the host reports through audioMasterGetTime: sample position, tempo,
// ppq position, bar start, time signature, an optional loop range and the playing flag. The
// position moves only while playing, as in a real host.
//
// Song positions in bars count from the song start: 0 is where the first bar begins, 1.5 half
// way through the second bar (bars of the current time signature, at the current tempo).
// Owned by the audio side; the plug-in may ask from any thread, so every access is locked.
#pragma once

#include "plugin/VstAbi.h"

#include <cstdint>
#include <mutex>

class HostTransport
{
  public:
    // Keeps the song position and loop in time (they scale with the rate).
    void SetSampleRate(double sampleRate);
    void SetTempo(double beatsPerMinute);
    // False (nothing changed) unless 1 <= numerator <= 64 and denominator is 1, 2, 4 ... 64.
    bool SetSignature(int numerator, int denominator);
    // Relocation: the next block starts at this song position; sets kVstTransportChanged.
    void LocateBars(double bars);
    // Plays from `startBars` to `endBars` and back again, jumping at the first block boundary
    // at or past the end; the cycle is reported in ppq. end <= start switches the loop off.
    void SetLoopBars(double startBars, double endBars);
    // A change of state sets kVstTransportChanged until the end of the next block.
    void SetPlaying(bool playing);
    // Off: audioMasterGetTime answers with no record at all.
    void SetProvidesTimeInfo(bool provides);

    bool IsPlaying() const;
    // A bar of the current signature and tempo at that sample rate.
    double SamplesPerBar(double sampleRate) const;
    int64_t SamplePosition() const;

    // Called after each processed block.
    void Advance(int frames);

    // Fills `info`; false when the host is set to give no record.
    bool Fill(VstTimeInfo& info) const;

  private:
    // Nearest sample of a song position in bars (callers hold the lock).
    int64_t SampleOfBars(double bars) const;
    double QuartersPerBar() const { return mNumerator * 4.0 / mDenominator; }

    mutable std::mutex mMutex;
    double mSampleRate = 44100.0;
    double mTempo = 120.0;
    int32_t mNumerator = 4;
    int32_t mDenominator = 4;
    int64_t mPosition = 0;
    int64_t mLoopStart = 0;
    int64_t mLoopEnd = 0; // no loop while not after mLoopStart
    bool mPlaying = true;
    bool mChanged = false;
    bool mProvidesTimeInfo = true;
};
