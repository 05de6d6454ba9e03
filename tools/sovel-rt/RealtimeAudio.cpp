/*
 * Drives a loaded plug-in block by block, from a fixed two-channel test signal into eight output
 * buffers. It runs either untimed on the caller's thread through RunNow, or paced on its own
 * thread between Start and Stop. The constructor sizes every buffer and per-block record up front,
 * so Run only writes into storage that already exists. Before each processReplacing call,
 * SendMidiDueBy hands the due MIDI to the plug-in. Run times each block, flags blocks that finish
 * past an absolute deadline, and publishes the finished count through an atomic that BlocksRun
 * reads from other threads.
 */
#include "RealtimeAudio.h"

#include "AllocationCounter.h"

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <cmath>

namespace
{
using Clock = std::chrono::steady_clock;
// Input: a quiet 220 Hz tone with a slow tremolo, so that takes hold audio.
constexpr double kToneHz = 220.0;
constexpr double kToneLevel = 0.25;

// Real-time priority when the system grants it (as a DAW asks); ordinary scheduling otherwise.
bool TryRealtimePriority()
{
    sched_param param{};
    param.sched_priority = 70;
    // Fails without changing the thread when the system refuses; Run records the result instead of
    // giving up.
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}
} // namespace

RealtimeAudio::RealtimeAudio(PluginHost& host, int blockFrames, double sampleRate,
                             int64_t maxBlocks, std::vector<TimedMidi> midi)
    : mHost(host), mFrames(blockFrames), mSampleRate(sampleRate), mMidi(std::move(midi))
{
    // Both per-block records are sized here, so Run writes by index and never grows a vector on
    // the audio thread; Run also stops once they are full.
    mBlockNanoseconds.assign(static_cast<size_t>(maxBlocks), 0);
    mMissed.assign(static_cast<size_t>(maxBlocks), 0);
    // One second of input, played round.
    const size_t inputFrames = static_cast<size_t>(sampleRate);
    for (int c = 0; c < 2; ++c)
    {
        // The extra block of samples lets a read start anywhere in the first second: offset is
        // below inputFrames, so offset + blockFrames stays in range, and `i % inputFrames` makes
        // that tail repeat the start so a block spanning the wrap stays continuous.
        mInputs[c].resize(inputFrames + static_cast<size_t>(blockFrames));
        for (size_t i = 0; i < mInputs[c].size(); ++i)
        {
            const double t = static_cast<double>(i % inputFrames) / sampleRate;
            // The level swings between 0.05 and 0.25 with a one-second tremolo; `+ c` shifts the
            // second channel's phase by one radian.
            mInputs[c][i] = static_cast<float>(kToneLevel * (0.6 + 0.4 * std::sin(6.28318 * t)) *
                                               std::sin(6.28318530718 * kToneHz * t + c));
        }
    }
    for (int c = 0; c < 8; ++c)
    {
        mOutputs[c].assign(static_cast<size_t>(blockFrames), 0.0f);
        mOutputPointers[c] = mOutputs[c].data();
    }
}

RealtimeAudio::~RealtimeAudio()
{
    Stop();
}

void RealtimeAudio::RunNow(int64_t blocks)
{
    AEffect* effect = mHost.Effect();
    const size_t inputFrames = static_cast<size_t>(mSampleRate);
    for (int64_t block = 0; block < blocks; ++block)
    {
        // Example at 48 kHz with 64 frames: block 751 starts at 751 × 64 mod 48000 = 64.
        const size_t offset = static_cast<size_t>(block * mFrames) % inputFrames;
        mInputPointers[0] = mInputs[0].data() + offset;
        mInputPointers[1] = mInputs[1].data() + offset;
        effect->processReplacing(effect, mInputPointers, mOutputPointers, mFrames);
        mHost.Transport().Advance(mFrames);
    }
}

void RealtimeAudio::Start()
{
    // Cleared before the thread exists, so a Stop from an earlier run cannot end the new one at
    // once.
    mStop.store(false);
    mThread = std::thread([this] { Run(); });
}

int64_t RealtimeAudio::Stop()
{
    // Run reads this flag only between blocks, so the block in progress completes before join
    // returns.
    mStop.store(true);
    if (mThread.joinable())
    {
        mThread.join();
    }
    return BlocksRun();
}

int64_t RealtimeAudio::Misses(int64_t first, int64_t last) const
{
    int64_t misses = 0;
    // The bound on mMissed.size() accepts a `last` past the record; first >= last gives 0.
    for (int64_t i = first; i < last && i < static_cast<int64_t>(mMissed.size()); ++i)
    {
        misses += mMissed[static_cast<size_t>(i)];
    }
    return misses;
}

void RealtimeAudio::SendMidiDueBy(int64_t block, size_t& next)
{
    // Up to four messages per block, in one event list built on the stack.
    VstMidiEvent events[4] = {};
    VstEvent* pointers[4] = {};
    struct
    {
        int32_t numEvents;
        intptr_t reserved;
        VstEvent* events[4];
    } list{};
    int count = 0;
    while (next < mMidi.size() && mMidi[next].block <= block && count < 4)
    {
        VstMidiEvent& event = events[count];
        event.type = kVstMidiType;
        event.byteSize = sizeof(VstMidiEvent);
        // Zero places each message at the block's first frame.
        event.deltaFrames = 0;
        for (int b = 0; b < 3; ++b)
        {
            event.midiData[b] = static_cast<char>(mMidi[next].bytes[b]);
        }
        pointers[count] = reinterpret_cast<VstEvent*>(&event);
        list.events[count] = pointers[count];
        ++count;
        ++next;
    }
    if (count > 0)
    {
        list.numEvents = count;
        // Called before processReplacing in Run, so the plug-in has the block's messages before
        // rendering it.
        mHost.Dispatch(effProcessEvents, 0, 0, &list);
    }
}

void RealtimeAudio::Run()
{
    mRealtimePriority.store(TryRealtimePriority());
    AllocationCounter::SetCounting(true);
    AEffect* effect = mHost.Effect();
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(mFrames / mSampleRate));
    const size_t inputFrames = static_cast<size_t>(mSampleRate);
    size_t nextMidi = 0;
    // Starting from mBlocksRun lets a Start after Stop continue the record instead of overwriting
    // it.
    int64_t block = mBlocksRun.load();
    // Skip MIDI that belonged to blocks before a restart.
    while (nextMidi < mMidi.size() && mMidi[nextMidi].block < block)
    {
        ++nextMidi;
    }
    auto deadline = Clock::now() + period;
    while (!mStop.load(std::memory_order_relaxed) &&
           block < static_cast<int64_t>(mBlockNanoseconds.size()))
    {
        const size_t offset = static_cast<size_t>(block * mFrames) % inputFrames;
        mInputPointers[0] = mInputs[0].data() + offset;
        mInputPointers[1] = mInputs[1].data() + offset;
        // The timing spans MIDI dispatch and processReplacing only, not Advance or the sleep.
        const auto start = Clock::now();
        SendMidiDueBy(block, nextMidi);
        effect->processReplacing(effect, mInputPointers, mOutputPointers, mFrames);
        const auto end = Clock::now();
        mHost.Transport().Advance(mFrames);
        mBlockNanoseconds[static_cast<size_t>(block)] =
            std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
        // Example at 64 frames and 48 kHz: the period is about 1.333 ms. A block ending after its
        // deadline is marked missed. The next block then runs at once and is due a period after
        // that end, instead of catching up in a burst.
        if (end > deadline)
        {
            mMissed[static_cast<size_t>(block)] = 1;
            // As after an xrun: the next block is due a period from now.
            deadline = end;
        }
        ++block;
        // Release pairs with the acquire in BlocksRun, so a reader that sees the count also sees
        // that block's time and miss flag.
        mBlocksRun.store(block, std::memory_order_release);
        std::this_thread::sleep_until(deadline);
        deadline += period;
    }
    AllocationCounter::SetCounting(false);
}
