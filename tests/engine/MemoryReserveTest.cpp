/*
 * Checks how the memory reserve sizes, hands out and takes back sample blocks, and how a
 * SampleBlockPool and a track draw their storage from it. The reserve is filled by Refill, and
 * TakeBlock always returns a zeroed block. When the reserve is dry, TakeBlock still returns a
 * block and counts a fallback. Blocks go back through ReleaseBlock and are zeroed again before
 * reuse. A second part checks that a channel's block index spans leaves and releases blocks to the
 * pool oldest first.
 */
#include "engine/MemoryReserve.h"
#include "engine/IndexableList.h"
#include "engine/SampleBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace sovel
{
namespace
{

// True only if every one of the block's kBlockSamples samples is exactly zero.
bool AllZero(const SampleBlock* block)
{
    return std::all_of(block->samples, block->samples + kBlockSamples,
                       [](double s) { return s == 0.0; });
}

// At 48000 Hz, 2 x 8 x 48000 x 0.25 = 192000 samples, or 93.75 blocks of 2048, which rounds up to
// 94, and 94 + 16 = 110. A sample rate of 0 is expected to give the same target as 44100.
TEST(MemoryReserve, BlockTargetCoversTheFastestTakeForAQuarterSecond)
{
    // 2 channels x rate 8 x fs x 0.25 s in blocks of 2048, plus 16 for new layers.
    const struct
    {
        double sampleRate;
        int blocks;
    } cases[] = {{44100.0, 87 + 16},
                 {48000.0, 94 + 16},
                 {96000.0, 188 + 16},
                 {192000.0, 375 + 16},
                 {0.0, 87 + 16}};
    for (const auto& c : cases)
        EXPECT_EQ(MemoryReserve::BlockTarget(c.sampleRate), c.blocks) << c.sampleRate;
}

TEST(MemoryReserve, HandsOutZeroedBlocksAndCountsWhenItRunsDry)
{
    MemoryReserve reserve(48000.0);
    reserve.Refill();
    ASSERT_GE(reserve.ReadyBlocks(), MemoryReserve::BlockTarget(48000.0));
    std::vector<SampleBlock*> taken;
    // The worker may refill while blocks are taken; take until a fallback shows.
    while (reserve.Fallbacks() == 0 && taken.size() < 100000)
    {
        taken.push_back(reserve.TakeBlock());
        ASSERT_NE(taken.back(), nullptr);
        ASSERT_TRUE(AllZero(taken.back()));
    }
    // The first take past a dry reserve ends the loop, so exactly one fallback is expected.
    EXPECT_EQ(reserve.Fallbacks(), 1u) << "the dry reserve still gave a block, and counted it";
    for (SampleBlock* block : taken)
    {
        // Dirtying one sample lets the later AllZero check show that released blocks are zeroed
        // before they are handed out again.
        block->samples[7] = 1.0;
        reserve.ReleaseBlock(block);
    }
    reserve.Refill();
    EXPECT_GE(reserve.ReadyBlocks(), MemoryReserve::BlockTarget(48000.0));
    for (int i = 0; i < MemoryReserve::BlockTarget(48000.0); ++i)
    {
        SampleBlock* block = reserve.TakeBlock();
        EXPECT_TRUE(AllZero(block)) << "a recycled block is zeroed again";
        reserve.ReleaseBlock(block);
    }
}

// The plug-in's arrangement: layers, their storage and the blocks all come from the reserve
// and go back to it, with no walk over a layer's blocks and no allocator call of the track's.
TEST(MemoryReserve, LayersAndTheirStorageComeFromAndGoBackToTheReserve)
{
    MemoryReserve reserve(48000.0);
    SampleBlockPool pool;
    pool.AttachReserve(&reserve);
    {
        IndexableList<StereoLoop> track;
        track.SetPool(&pool);
        track.ClearTrack();
        track.SetPlayState(sovel::PlayState::kPlaying);
        track.PrepareBlockSize(512);
        RecorderSettings settings;
        settings.lengthMode = RecordLength::FreeLength;
        const std::vector<double> input(512, 0.25);
        std::vector<double> out0(512), out1(512);
        for (int take = 0; take < 3; ++take)
        {
            track.StartTake(false, settings);
            for (int block = 0; block < 40; ++block)
                track.Process(input.data(), input.data(), out0.data(), out1.data(), 512);
            track.StopTake(kDirectionForward);
            reserve.Refill();
        }
        ASSERT_EQ(track.ActiveLayers(), 3);
        EXPECT_EQ(track.Layer(2)->Left().CycleLength(), 40 * 512);
        // 10 blocks per channel per layer, and one each for the pending layer.
        EXPECT_EQ(pool.TotalBlocks(), 3 * 2 * 10 + 2);
        track.ClearTrack();
        EXPECT_EQ(pool.TotalBlocks(), 2) << "the cleared layers' blocks went to the worker";
        // None of the cleared blocks stay on the pool's own free list.
        EXPECT_EQ(pool.FreeBlocks(), 0);
    }
    // The reserve was refilled after every take, so no take ran it dry.
    EXPECT_EQ(reserve.Fallbacks(), 0u);
    // Destroying the track returns the pending layer's blocks as well.
    EXPECT_EQ(pool.TotalBlocks(), 0);
}

TEST(BlockIndex, AddressesBlocksAcrossLeavesAndGivesThemBackInOrder)
{
    SampleBlockPool pool;
    {
        LoopChannel c;
        c.SetPool(&pool);
        // Two blocks more than one index leaf holds, so the index has to use a second leaf.
        const int blocks = kIndexLeafEntries + 2;
        c.EnsureCapacity(std::int64_t(blocks) * kBlockSamples);
        ASSERT_EQ(c.BlockCount(), blocks);
        EXPECT_EQ(c.Capacity(), blocks * kBlockSamples);
        std::vector<const SampleBlock*> order;
        for (int i = 0; i < blocks; ++i)
        {
            ASSERT_NE(c.Block(i), nullptr) << i;
            order.push_back(c.Block(i));
        }
        // The last block of the first leaf and the first block of the second are distinct blocks.
        EXPECT_NE(c.Block(kIndexLeafEntries - 1), c.Block(kIndexLeafEntries));
        // An index one past the last block gives null.
        EXPECT_EQ(c.Block(blocks), nullptr);
        c.ReleaseBlocks();
        EXPECT_EQ(pool.FreeBlocks(), blocks);
        // Blocks are released in index order, so the oldest free block is block 0.
        EXPECT_EQ(pool.FreeHead(), order.front()) << "block 0 is the oldest free block";
    }
}

} // namespace
} // namespace sovel
