/*
 * Checks that SampleBlockPool hands out and takes back blocks. Returned blocks are reused in
 * first-in, first-out order. TopUpReserve adds one block per audio block, and only while recording
 * with an empty free list. A trim request frees at most kTrimPerBlock free blocks per TrimReserve
 * call, down to a floor of 32, and stays pending until that floor is reached.
 */
#include "engine/SampleBlockPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace sovel
{
namespace
{

TEST(SampleBlockPool, ReturnedBlocksComeBackInFifoOrder)
{
    SampleBlockPool pool;
    SampleBlock* a = pool.TakeBlock();
    SampleBlock* b = pool.TakeBlock();
    SampleBlock* c = pool.TakeBlock();
    EXPECT_EQ(pool.TotalBlocks(), 3);
    pool.ReturnBlock(b);
    pool.ReturnBlock(c);
    pool.ReturnBlock(a);
    EXPECT_EQ(pool.FreeBlocks(), 3);
    // The blocks come back in the order they were returned, b, c, a, and not in the order they
    // were taken.
    EXPECT_EQ(pool.TakeBlock(), b);
    EXPECT_EQ(pool.TakeBlock(), c);
    EXPECT_EQ(pool.TakeBlock(), a);
    EXPECT_EQ(pool.FreeBlocks(), 0);
    EXPECT_EQ(pool.FreeHead(), nullptr);
    EXPECT_EQ(pool.TotalBlocks(), 3);
    // Returns the blocks so that the pool ends with all of them free.
    for (SampleBlock* block : {a, b, c})
        pool.ReturnBlock(block);
}

TEST(SampleBlockPool, TopUpAddsOneBlockPerAudioBlockOnlyWhileRecordingAndEmpty)
{
    SampleBlockPool pool;
    pool.TopUpReserve(false);
    EXPECT_EQ(pool.TotalBlocks(), 0);
    pool.TopUpReserve(true);
    // One block is already free, so this call adds nothing.
    pool.TopUpReserve(true); // reserve not empty: nothing more
    EXPECT_EQ(pool.FreeBlocks(), 1);
    EXPECT_EQ(pool.TotalBlocks(), 1);
    SampleBlock* taken = pool.TakeBlock();
    // The taken block left the free list empty, so a further block is added.
    pool.TopUpReserve(true);
    EXPECT_EQ(pool.FreeBlocks(), 1);
    EXPECT_EQ(pool.TotalBlocks(), 2);
    pool.ReturnBlock(taken);
}

struct TrimCase
{
    int freeBefore;
    int audioBlocks; // audio blocks until the request clears
    int freeAfter;
};

class PoolTrim : public ::testing::TestWithParam<TrimCase>
{
};

TEST_P(PoolTrim, FreesAtMostThreePerBlockDownToReserve)
{
    const TrimCase c = GetParam();
    SampleBlockPool pool;
    std::vector<SampleBlock*> blocks;
    for (int i = 0; i < c.freeBefore; ++i)
        blocks.push_back(pool.TakeBlock());
    for (SampleBlock* b : blocks)
        pool.ReturnBlock(b);
    pool.RequestTrim();
    int audioBlocks = 0;
    while (pool.TrimRequested() && audioBlocks < 1000)
    {
        const int before = pool.FreeBlocks();
        pool.TrimReserve();
        // kTrimPerBlock is the most that one TrimReserve call may free.
        EXPECT_LE(before - pool.FreeBlocks(), SampleBlockPool::kTrimPerBlock);
        ++audioBlocks;
    }
    EXPECT_EQ(audioBlocks, c.audioBlocks);
    EXPECT_EQ(pool.FreeBlocks(), c.freeAfter);
    EXPECT_EQ(pool.TotalBlocks(), c.freeAfter);
    // Each block counts as 16400 bytes.
    EXPECT_DOUBLE_EQ(pool.MemoryBytes(), c.freeAfter * 16400.0);
}

INSTANTIATE_TEST_SUITE_P(Pool, PoolTrim,
                         ::testing::Values(TrimCase{100, 23, 32}, TrimCase{20, 1, 20},
                                           TrimCase{35, 1, 32}, TrimCase{0, 1, 0}));

} // namespace
} // namespace sovel
