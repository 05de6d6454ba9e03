// Steady-state audio blocks allocate nothing: a replaced operator new counts allocations while
// a block runs. Its own program, so the counting new sees nothing but this test.
#include "../LooperHost.h"

#include <gtest/gtest.h>

#include "CountingNew.h"

namespace
{
double Signal(long long i, int channel)
{
    return 0.3 * ((i * 7 + channel * 3) % 101) / 101.0;
}

// Allocations made by `frames` samples of blocks of 512.
template <typename Source> long CountAllocations(LooperHost& looper, int frames, Source source)
{
    gAllocations = 0;
    gCountAllocations = true;
    looper.Run(frames, 512, source);
    gCountAllocations = false;
    return gAllocations;
}

class AllocationGuard : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Four tracks of eight layers each.
        mLooper.Set(kRecLength, 1);
        mLooper.Set(kFocusSync, 1);
        for (int t = 0; t < Doravo::kTrackCount; ++t)
        {
            mLooper.Set(kRecArmFirst + t, 1);
            for (int layer = 0; layer < 8; ++layer)
            {
                mLooper.Set(kRecord, 1.0);
                mLooper.Run(4096 + 512 * layer, 512, Signal);
                mLooper.Set(kRecord, 0.0);
            }
        }
        mLooper.ClearCollected();
    }
    StubHost mHost;
    LooperHost mLooper{mHost};
};

TEST_F(AllocationGuard, PlayingBlocksAllocateNothing)
{
    ASSERT_EQ(mLooper.Plug().PlayState(), Doravo::kPlaying);
    mLooper.Silence(512);
    EXPECT_EQ(CountAllocations(mLooper, 512 * 200, Signal), 0);
}

TEST_F(AllocationGuard, RecordingAllocatesOnlyTheSampleBlocksATakeGrowsBy)
{
    mLooper.Set(kRecord, 1.0);
    mLooper.Run(512, 512, Signal); // the take's first block sizes its input buffers
    const int blocksBefore = mLooper.Plug().Pool().TotalBlocks();
    const long allocations = CountAllocations(mLooper, 512 * 400, Signal);
    EXPECT_EQ(allocations, mLooper.Plug().Pool().TotalBlocks() - blocksBefore);
    EXPECT_GT(allocations, 0);
}
} // namespace

namespace
{
TEST_F(AllocationGuard, WaitingForTheGridAndFollowingTheHostAllocateNothing)
{
    mHost.musicalTime = true;
    mHost.transportPlaying = true;
    mLooper.Set(kQuantize, 1);
    mLooper.Set(kHostPosition, 1);
    mLooper.Silence(512);
    mLooper.Press(kMultiply); // waits for the next beat, 24000 samples at most
    ASSERT_EQ(mLooper.Plug().ArmedLayerAction(), Doravo::LayerAction::kMultiply);
    EXPECT_EQ(CountAllocations(mLooper, 512 * 100, Signal), 0);
    EXPECT_EQ(mLooper.Plug().ArmedLayerAction(), Doravo::LayerAction::kNone);
    mLooper.Locate(1632000);
    EXPECT_EQ(CountAllocations(mLooper, 512 * 20, Signal), 0);
}
} // namespace
