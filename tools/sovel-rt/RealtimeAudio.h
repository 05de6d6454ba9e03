// The audio thread of the run, paced in real time as a sound card would: one block every
// block / rate seconds on an absolute schedule, single-precision processReplacing with 2 inputs
// and 8 outputs, MIDI through effProcessEvents before the block it belongs to, and the host
// transport advanced after it. It times every plug-in call and counts blocks that finished
// after their deadline. Everything it touches is allocated before it starts, and the thread
// marks itself for the allocation counter, so every allocator call counted on it is the
// plug-in's.
#pragma once

#include "PluginHost.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

// One MIDI message and the block (counted from the start of the run) that carries it.
struct TimedMidi
{
    int64_t block;
    uint8_t bytes[3];
};

class RealtimeAudio
{
  public:
    // `midi` must be in block order. Room for `maxBlocks` block times is reserved here.
    RealtimeAudio(PluginHost& host, int blockFrames, double sampleRate, int64_t maxBlocks,
                  std::vector<TimedMidi> midi);
    ~RealtimeAudio();

    // Runs `blocks` blocks on the calling thread as fast as they go (not timed, not counted):
    // for setting up loops before the timed run.
    void RunNow(int64_t blocks);
    void Start();
    // Stops after the block in progress; returns the number of blocks run.
    int64_t Stop();

    // Blocks run so far (any thread).
    int64_t BlocksRun() const { return mBlocksRun.load(std::memory_order_acquire); }
    // Plug-in time of blocks [first, last), in nanoseconds; valid after Stop.
    const std::vector<int64_t>& BlockNanoseconds() const { return mBlockNanoseconds; }
    // Whether the system granted the thread real-time (FIFO) scheduling; valid after Stop.
    bool RealtimePriority() const { return mRealtimePriority.load(); }
    // Blocks [first, last) that ended after their deadline; valid after Stop.
    int64_t Misses(int64_t first, int64_t last) const;

  private:
    void Run();
    void SendMidiDueBy(int64_t block, size_t& next);

    PluginHost& mHost;
    const int mFrames;
    const double mSampleRate;
    std::vector<TimedMidi> mMidi;
    std::vector<int64_t> mBlockNanoseconds;
    std::vector<uint8_t> mMissed;
    std::vector<float> mInputs[2];
    std::vector<float> mOutputs[8];
    float* mInputPointers[2] = {};
    float* mOutputPointers[8] = {};
    std::atomic<bool> mStop{false};
    std::atomic<bool> mRealtimePriority{false};
    std::atomic<int64_t> mBlocksRun{0};
    std::thread mThread;
};
