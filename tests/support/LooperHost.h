// A stub host that drives one looper instance through its effect record, the way a host does:
// open, sample rate, block size, resume, parameter changes and double-precision blocks of 2
// inputs and 8 outputs. The one looper harness of the tests, the benchmarks and the fuzz targets.
#pragma once

#include "core/Doravo.h"
#include "plugin/VstAbi.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// One event the plug-in handed back to the host.
struct SentEvent
{
    int32_t type;
    int32_t deltaFrames;
    std::array<unsigned char, 3> midiData; // zero for other event types

    bool operator==(const SentEvent&) const = default;
};

// What the stub host answers and what it has been told. One per test; instances created while
// no host is current see a host without time information.
struct StubHost
{
    bool giveTimeInfo = true;
    bool transportPlaying = false;
    double samplePosition = 0.0;
    double sampleRate = 48000.0;
    double tempo = 120.0;
    // On: bar start and time signature are reported too, and ppq follows the sample position.
    bool musicalTime = false;
    // Non-zero: ppq is rounded to this many quarter notes, as hosts that count in ticks do.
    double ppqTick = 0.0;
    int numerator = 4;
    int denominator = 4;
    VstTimeInfo timeInfo{};
    std::vector<std::pair<int, float>> automated;
    std::vector<SentEvent> eventsSent;

    static intptr_t Callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                             void* ptr, float opt);
};

class LooperHost
{
  public:
    static constexpr int kOutputs = 8;

    using EntryPoint = AEffect* (*)(audioMasterCallback);

    explicit LooperHost(StubHost& host, double sampleRate = 48000.0, int blockSize = 512);
    // An instance from a module's entry point (see ModuleCopy). Its Doravo lives in the other
    // copy of the code: everything goes through the effect record, Plug() and the calls built
    // on it (Set, Press, Value) are not for such an instance.
    LooperHost(StubHost& host, EntryPoint entry, double sampleRate, int blockSize);
    ~LooperHost();
    LooperHost(const LooperHost&) = delete;
    LooperHost& operator=(const LooperHost&) = delete;

    // Null when no instance could be made.
    AEffect* Effect() { return mEffect; }
    Doravo& Plug();
    intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);

    // Sets a parameter to a real value through the host's set-parameter call.
    void Set(int index, double realValue);
    // A button press and release.
    void Press(int index);
    double Value(int index);
    // Through the effect record only: the host's set- and get-parameter calls.
    void SetNormalized(int index, float normalized);
    float Normalized(int index);
    // One short MIDI message, or one SysEx dump, through effProcessEvents.
    void Midi(uint8_t status, uint8_t data1, uint8_t data2 = 0, int32_t deltaFrames = 0);
    void SysEx(int32_t deltaFrames);

    // Runs one double-precision block. The inputs hold In(c)[0..frames) (zero by default).
    void Process(int frames);
    // Runs blocks of blockFrames until `frames` samples have passed; the input of every block
    // comes from source(absoluteSample, channel), the outputs are appended to the collected
    // output of each channel.
    template <typename Source> void Run(int frames, int blockFrames, Source source)
    {
        for (int done = 0; done < frames;)
        {
            const int n = std::min(blockFrames, frames - done);
            for (int c = 0; c < 2; ++c)
                for (int k = 0; k < n; ++k)
                    mIn[c][k] = source(mSamplesRun + k, c);
            Process(n);
            done += n;
        }
    }
    void Silence(int frames, int blockFrames = 512)
    {
        Run(frames, blockFrames, [](long long, int) { return 0.0; });
    }

    std::vector<double>& In(int channel) { return mIn[channel]; }
    // Everything the outputs carried since the last ClearCollected.
    const std::vector<double>& Collected(int channel) const { return mCollected[channel]; }
    void ClearCollected();
    // Whether Process appends the outputs to the collected output (on by default).
    void SetCollecting(bool collecting) { mCollecting = collecting; }
    // The last block's output of one channel.
    const std::vector<double>& Out(int channel) const { return mOut[channel]; }
    long long SamplesRun() const { return mSamplesRun; }
    // The host's song position jumps to `songSample` (the next block starts there).
    void Locate(long long songSample) { mSongOffset = songSample - mSamplesRun; }
    long long SongPosition() const { return mSamplesRun + mSongOffset; }

  private:
    StubHost& mHost;
    AEffect* mEffect = nullptr;
    std::array<std::vector<double>, 2> mIn;
    std::array<std::vector<double>, kOutputs> mOut;
    std::array<std::vector<double>, kOutputs> mCollected;
    long long mSamplesRun = 0;
    long long mSongOffset = 0;
    bool mCollecting = true;
};
