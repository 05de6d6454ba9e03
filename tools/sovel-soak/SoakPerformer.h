// Plays a seeded, random performance through a loaded plug-in, block by block, using only the
// effect record: takes of random lengths on random tracks, parameter changes, MIDI controllers
// and notes, undo and redo, multiply and divide, transport changes, and now and then Panic,
// after which the memory must fall back to what the pool keeps in reserve.
#pragma once

#include "PluginHost.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct SoakSettings
{
    uint32_t seed = 1;
    double audioSeconds = 3600.0;
    double sampleRate = 48000.0;
    int blockSize = 512;
    double panicEverySeconds = 300.0;
    // Output magnitude above which a sample counts as a fault (the plug-in's gains top out far
    // below this with feedback held at or under 0 dB).
    double outputBound = 64.0;
    // Heap growth over the start that a panicked, trimmed instance may still hold: the reserve
    // is 32 blocks of 16 kB, the rest is room for the allocator's own bookkeeping.
    size_t heapSlackBytes = 2u << 20;
};

struct SoakReport
{
    int64_t frames = 0;
    int64_t badSamples = 0; // NaN, infinite or above the bound
    double peakOutput = 0.0;
    int takes = 0;
    int parameterChanges = 0;
    int midiEvents = 0;
    int panics = 0;
    int memoryFaults = 0; // panics after which the heap did not fall back
    size_t startHeap = 0;
    size_t peakHeap = 0;
    size_t worstHeapAfterPanic = 0;
    std::vector<std::string> faults;
};

class SoakPerformer
{
  public:
    SoakPerformer(PluginHost& host, const SoakSettings& settings);
    SoakReport Run();

  private:
    void FindParameters();
    void PerformEvents();
    void RandomParameterChange();
    void SendRandomMidi();
    void Press(int index);
    void ToggleTake();
    void KeepPlaying();
    void PanicAndCheckMemory(SoakReport& report);
    void ProcessBlock(int frames, SoakReport& report);
    int Param(const char* name) const;

    PluginHost& mHost;
    SoakSettings mSettings;
    std::mt19937 mRandom;
    std::vector<std::vector<double>> mInputs;
    std::vector<std::vector<double>> mOutputs;
    std::vector<bool> mIsFeedback;
    std::vector<bool> mExcluded;
    int64_t mPosition = 0;
    int64_t mTakeEnds = -1; // frame at which the running take stops; -1 when none runs
    int64_t mNextEvent = 0;
    int mTakes = 0;
    int mParameterChanges = 0;
    int mMidiEvents = 0;
    double mPhase = 0.0;
};
