// The simulated transport the host reports through audioMasterGetTime: sample position, tempo,
// 4/4 bars and the playing flag. The position moves only while playing, as in a real host.
// Owned by the audio side; the plug-in may ask from any thread, so every access is locked.
#pragma once

#include "plugin/VstAbi.h"

#include <cstdint>
#include <mutex>

class HostTransport
{
  public:
    void SetSampleRate(double sampleRate);
    void SetTempo(double beatsPerMinute);
    // A change of state sets kVstTransportChanged until the end of the next block.
    void SetPlaying(bool playing);
    // Off: audioMasterGetTime answers with no record at all.
    void SetProvidesTimeInfo(bool provides);

    bool IsPlaying() const;
    int64_t SamplePosition() const;

    // Called after each processed block.
    void Advance(int frames);

    // Fills `info`; false when the host is set to give no record.
    bool Fill(VstTimeInfo& info) const;

  private:
    mutable std::mutex mMutex;
    double mSampleRate = 44100.0;
    double mTempo = 120.0;
    int32_t mBeatsPerBar = 4;
    int64_t mPosition = 0;
    bool mPlaying = true;
    bool mChanged = false;
    bool mProvidesTimeInfo = true;
};
