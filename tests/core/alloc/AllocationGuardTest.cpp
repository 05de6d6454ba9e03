// The audio thread calls no allocator entry point: malloc, calloc, realloc, free, the aligned
// allocators and every operator new and delete are replaced in this program and counted while
// the test thread runs the plug-in's audio calls (blocks and MIDI). Host-thread calls are not
// counted, and between blocks the memory worker's refill runs as it would in real time.
#include "tests/support/LooperHost.h"
#include "tools/sovel-rt/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using sovel::Track;

namespace
{
constexpr int kBlock = 512;
// The MIDI map the looper reads for these tests.
constexpr char kMap[] = "Record k60\nPanic k61\nUndo k62\nRedo k63\nUndoAll k64\nRedoAll k65\n"
                        "Reset k66\n";
enum Note : uint8_t
{
    kRecordNote = 60,
    kPanicNote = 61,
    kUndoNote = 62,
    kRedoNote = 63,
    kUndoAllNote = 64,
    kRedoAllNote = 65,
    kResetNote = 66,
};

int64_t Counted()
{
    return AllocationCounter::Read().Total();
}

TEST(AllocationCounter, SeesEveryEntryPoint)
{
    // Called through volatile pointers, so that the compiler cannot drop a pair it sees.
    static void* (*volatile allocate)(size_t) = std::malloc;
    static void* (*volatile reallocate)(void*, size_t) = std::realloc;
    static void* (*volatile allocateZeroed)(size_t, size_t) = std::calloc;
    static int (*volatile allocateAligned)(void**, size_t, size_t) = posix_memalign;
    static void (*volatile release)(void*) = std::free;
    static int* volatile number = nullptr;
    const int64_t before = Counted();
    AllocationCounter::SetCounting(true);
    void* block = allocate(16);
    block = reallocate(block, 64);
    release(block);
    release(allocateZeroed(4, 4));
    void* aligned = nullptr;
    if (allocateAligned(&aligned, 64, 64) == 0)
        release(aligned);
    number = new int(1);
    delete number;
    AllocationCounter::SetCounting(false);
    release(allocate(16)); // not counted
    EXPECT_EQ(Counted() - before, AllocationCounter::kCountsCAllocator ? 9 : 2);
}

class AllocationGuard : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The stub host keeps what the looper reports; room for it, so that its bookkeeping
        // on the audio thread does not count against the looper.
        mHost.automated.reserve(1 << 16);
        mHost.eventsSent.reserve(1 << 16);
        char path[] = "/tmp/sovel-alloc-map-XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, kMap, sizeof kMap - 1), static_cast<ssize_t>(sizeof kMap - 1));
        close(fd);
        mLooper.Plug().LoadMidiMap(path);
        unlink(path);

        // Four tracks of eight layers each.
        mLooper.SetCollecting(false);
        mLooper.Set(kRecLength, 1);
        mLooper.Set(kFocusSync, 1);
        for (int t = 0; t < Doravo::kTrackCount; ++t)
        {
            mLooper.Set(kRecArmFirst + t, 1);
            for (int layer = 0; layer < 8; ++layer)
            {
                mLooper.Set(kRecord, 1.0);
                Blocks(8 + layer, false);
                mLooper.Set(kRecord, 0.0);
            }
        }
        mLooper.Set(kRecArmFirst, 1);
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < kBlock; ++k)
                mLooper.In(c)[static_cast<size_t>(k)] = 0.3 * std::sin(0.01 * k + c);
        Plug().Reserve().Refill();
        mCountedBefore = Counted();
    }

    Doravo& Plug() { return mLooper.Plug(); }

    // Runs blocks; counted ones run with the counter on, and the worker's refill between them
    // stands in for the real time a block takes.
    void Blocks(int count, bool counted = true)
    {
        for (int i = 0; i < count; ++i)
        {
            AllocationCounter::SetCounting(counted);
            mLooper.Process(kBlock);
            AllocationCounter::SetCounting(false);
            Plug().Reserve().Refill();
        }
    }

    // A key pressed and released, then the block that carries it, all on the audio thread.
    void Key(uint8_t note)
    {
        AllocationCounter::SetCounting(true);
        for (const uint8_t status : {uint8_t(0x90), uint8_t(0x80)})
        {
            VstMidiEvent event{};
            event.type = kVstMidiType;
            event.byteSize = sizeof event;
            event.midiData[0] = static_cast<char>(status);
            event.midiData[1] = static_cast<char>(note);
            event.midiData[2] = 100;
            VstEvents events{};
            events.numEvents = 1;
            events.events[0] = reinterpret_cast<VstEvent*>(&event);
            mLooper.Effect()->dispatcher(mLooper.Effect(), effProcessEvents, 0, 0, &events, 0.0f);
        }
        AllocationCounter::SetCounting(false);
        Blocks(1);
    }

    int64_t AudioAllocations() const { return Counted() - mCountedBefore; }

    StubHost mHost;
    LooperHost mLooper{mHost};
    int64_t mCountedBefore = 0;
};

TEST_F(AllocationGuard, PlayingBlocksAllocateNothing)
{
    ASSERT_EQ(Plug().PlayState(), sovel::PlayState::kPlaying);
    Blocks(200);
    EXPECT_EQ(AudioAllocations(), 0);
}

TEST_F(AllocationGuard, TakesUndoAndRedoFromMidiAllocateNothing)
{
    Track& track = Plug().TrackAt(0);
    Key(kRecordNote); // the take's first block
    ASSERT_TRUE(Plug().IsRecording());
    Blocks(300);      // 75 sample blocks per channel
    Key(kRecordNote); // committed on the audio thread
    ASSERT_EQ(track.ActiveLayers(), 9);
    Key(kRecordNote);
    Blocks(50);
    Key(kUndoNote); // parks the take
    Key(kRedoNote); // commits it
    ASSERT_EQ(track.ActiveLayers(), 10);
    Key(kUndoNote);
    Key(kUndoNote); // across takes
    Key(kRedoNote);
    Key(kRedoNote);
    Key(kUndoAllNote);
    ASSERT_EQ(track.ActiveLayers(), 0);
    Key(kRedoAllNote);
    Key(kResetNote);
    Blocks(20);
    EXPECT_EQ(track.ActiveLayers(), 10);
    EXPECT_EQ(AudioAllocations(), 0);
    EXPECT_EQ(Plug().AllocatorFallbacks(), 0);
}

TEST_F(AllocationGuard, HostStopInTheMiddleOfATakeAllocatesNothing)
{
    mLooper.Set(kHostSync, 1);
    mHost.transportPlaying = true;
    Blocks(2);
    mLooper.Set(kRecord, 1.0); // a take started from the host thread
    Blocks(100);               // its first block and growth on the audio thread
    mHost.transportPlaying = false;
    Blocks(10); // the host stops: the take is committed on the audio thread
    EXPECT_FALSE(Plug().IsRecording());
    EXPECT_EQ(Plug().TrackAt(0).ActiveLayers(), 9);
    EXPECT_EQ(AudioAllocations(), 0);
}

TEST_F(AllocationGuard, PanicFromMidiAndTheTrimAfterItAllocateNothing)
{
    Key(kRecordNote);
    Blocks(40);
    Key(kPanicNote); // every layer and the running take go to the worker
    for (int t = 0; t < Doravo::kTrackCount; ++t)
        EXPECT_EQ(Plug().TrackAt(t).LayerCount(), 0);
    Blocks(100); // the trim requested by Panic
    EXPECT_FALSE(Plug().Pool().TrimRequested());
    Key(kRecordNote); // and a new take after it
    Blocks(20);
    EXPECT_EQ(AudioAllocations(), 0);
}

TEST_F(AllocationGuard, ArmedCommandsAndFollowingTheHostAllocateNothing)
{
    // 120 BPM at 48 kHz: a beat every 24000 samples, 47 blocks at most.
    mHost.musicalTime = true;
    mHost.transportPlaying = true;
    mLooper.Set(kQuantize, 1);
    mLooper.Set(kHostPosition, 1);
    Blocks(2);
    Key(kUndoAllNote); // an empty track: the armed take sets where its loop sits on the grid
    Key(kRecordNote);
    ASSERT_EQ(Plug().ArmedRecorderAction(), RecorderAction::kRecord);
    Blocks(50); // the take starts on the beat, from the audio block
    ASSERT_TRUE(Plug().IsRecording());
    Blocks(100);
    Key(kRecordNote);
    ASSERT_NE(Plug().ArmedRecorderAction(), RecorderAction::kNone);
    Blocks(50); // and is committed on the next beat
    ASSERT_FALSE(Plug().IsRecording());
    EXPECT_EQ(Plug().TrackAt(0).ActiveLayers(), 1);
    mLooper.Press(kMultiply); // waits for the next beat
    ASSERT_EQ(Plug().ArmedLayerAction(), LayerAction::kMultiply);
    Blocks(50);
    EXPECT_EQ(Plug().ArmedLayerAction(), LayerAction::kNone);
    mLooper.Locate(1632000); // the host relocates: the track follows its song position
    Blocks(20);
    EXPECT_EQ(AudioAllocations(), 0);
    EXPECT_EQ(Plug().AllocatorFallbacks(), 0);
}
} // namespace
