/*
 * Keeps memory ready for the audio side. A worker thread wakes every kPollMilliseconds, and each
 * Service pass frees or recycles what the taker pushed into the released rings, then refills the
 * fresh rings up to their targets. The taker pops fresh items and pushes released ones, so each
 * ring has a single producer and a single consumer. When a ring is empty or full, the taker
 * allocates or frees on the spot and counts a fallback.
 */
#include "engine/MemoryReserve.h"

#include "engine/StereoLoop.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <new>

namespace sovel
{

namespace
{
// Returns null when allocation fails; the links are already null from SampleBlock's member
// initializers.
SampleBlock* NewZeroedBlock() noexcept
{
    auto* block = new (std::nothrow) SampleBlock;
    if (block)
        std::memset(block->samples, 0, sizeof block->samples); // touches every page now
    return block;
}

// Frees only the first count entries of the leaf, then the leaf itself.
void FreeLeafWithBlocks(BlockIndexLeaf* leaf) noexcept
{
    for (int i = 0; i < leaf->count; ++i)
        delete leaf->blocks[i];
    delete leaf;
}
} // namespace

MemoryReserve::MemoryReserve(double sampleRate)
{
    mBlockTarget.store(BlockTarget(sampleRate), std::memory_order_relaxed);
    // Fills the reserve for the stored target before the worker starts, so the first takes find
    // full rings.
    Refill();
    mWorker = std::thread([this] { Run(); });
}

MemoryReserve::~MemoryReserve()
{
    {
        std::lock_guard<std::mutex> lock(mWakeMutex);
        // Set under mWakeMutex so that the worker's wait predicate cannot miss it between its
        // check and its sleep.
        mStop = true;
    }
    mWake.notify_one();
    mWorker.join();
    // With the worker joined, one more pass on this thread empties the released rings, deleting
    // layers and passing the leaves' blocks through RecycleBlock; whatever is left in the fresh
    // rings is deleted below.
    Service();
    SampleBlock* block = nullptr;
    while (mFreshBlocks.Pop(block))
        delete block;
    BlockIndexLeaf* leaf = nullptr;
    while (mFreshLeaves.Pop(leaf))
        delete leaf;
    StereoLoop* layer = nullptr;
    while (mFreshLayers.Pop(layer))
        delete layer;
}

int MemoryReserve::BlockTarget(double sampleRate) noexcept
{
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0)
        sampleRate = 44100.0;
    // Example at 44100 Hz: 2 × 8 × 44100 × 0.25 = 176400 samples, and 176400 / 2048 = 86.1,
    // rounded up to 87; adding 16 gives 103 blocks. The result is capped at kBlockRingSize so the
    // fresh ring can hold the whole target.
    const double samples = 2.0 * kMaxTakeRate * sampleRate * kCoverSeconds;
    const double blocks = std::ceil(samples / kBlockSamples) + kLayerMakingBlocks;
    return blocks < kBlockRingSize ? int(blocks) : kBlockRingSize;
}

void MemoryReserve::SetSampleRate(double sampleRate) noexcept
{
    mBlockTarget.store(BlockTarget(sampleRate), std::memory_order_relaxed);
}

SampleBlock* MemoryReserve::TakeBlock() noexcept
{
    SampleBlock* block = nullptr;
    if (mFreshBlocks.Pop(block))
        return block;
    // Reserve dry: the block is allocated on the taker's thread and zeroed like the worker's
    // blocks, so the zeroed-samples promise of TakeBlock still holds.
    CountFallback();
    return NewZeroedBlock();
}

BlockIndexLeaf* MemoryReserve::TakeLeaf() noexcept
{
    BlockIndexLeaf* leaf = nullptr;
    if (mFreshLeaves.Pop(leaf))
        return leaf;
    CountFallback();
    return new (std::nothrow) BlockIndexLeaf;
}

StereoLoop* MemoryReserve::TakeLayer() noexcept
{
    StereoLoop* layer = nullptr;
    if (mFreshLayers.Pop(layer))
        return layer;
    CountFallback();
    return new (std::nothrow) StereoLoop;
}

void MemoryReserve::ReleaseBlock(SampleBlock* block) noexcept
{
    // Null is ignored; a full ring makes the taker free the item itself.
    if (!block || mReleasedBlocks.Push(block))
        return;
    CountFallback();
    delete block;
}

void MemoryReserve::ReleaseLeaf(BlockIndexLeaf* leaf) noexcept
{
    if (!leaf || mReleasedLeaves.Push(leaf))
        return;
    CountFallback();
    FreeLeafWithBlocks(leaf);
}

void MemoryReserve::ReleaseLayer(StereoLoop* layer) noexcept
{
    if (!layer || mReleasedLayers.Push(layer))
        return;
    CountFallback();
    delete layer;
}

void MemoryReserve::Refill()
{
    std::lock_guard<std::mutex> lock(mServiceMutex);
    Service();
}

void MemoryReserve::Run()
{
    for (;;)
    {
        {
            std::unique_lock<std::mutex> lock(mWakeMutex);
            // Returns true only once mStop is set, while a timeout leads to a pass. The lock is
            // dropped before Refill so that a pass never holds up the destructor.
            if (mWake.wait_for(lock, std::chrono::milliseconds(kPollMilliseconds),
                               [this] { return mStop; }))
                return;
        }
        Refill();
    }
}

void MemoryReserve::RecycleBlock(SampleBlock* block)
{
    // A block is cleaned for reuse only while the fresh ring is below target; otherwise it is
    // deleted, which is how released blocks above a lowered target go away.
    if (mFreshBlocks.Size() < mBlockTarget.load(std::memory_order_relaxed))
    {
        block->next = block->prev = nullptr;
        std::memset(block->samples, 0, sizeof block->samples);
        if (mFreshBlocks.Push(block))
            return;
    }
    delete block;
}

void MemoryReserve::Service()
{
    StereoLoop* layer = nullptr;
    while (mReleasedLayers.Pop(layer))
        delete layer;
    BlockIndexLeaf* leaf = nullptr;
    while (mReleasedLeaves.Pop(leaf))
    {
        for (int i = 0; i < leaf->count; ++i)
            RecycleBlock(leaf->blocks[i]);
        leaf->count = 0;
        // Emptied leaves go back to the spare-leaf ring only up to kSpareLeaves; extra ones are
        // deleted.
        if (mFreshLeaves.Size() >= kSpareLeaves || !mFreshLeaves.Push(leaf))
            delete leaf;
    }
    SampleBlock* block = nullptr;
    while (mReleasedBlocks.Pop(block))
        RecycleBlock(block);

    const int target = mBlockTarget.load(std::memory_order_relaxed);
    // Stops on an allocation failure or a full ring; the next pass tries again.
    while (mFreshBlocks.Size() < target)
    {
        SampleBlock* fresh = NewZeroedBlock();
        if (!fresh)
            break;
        if (!mFreshBlocks.Push(fresh))
        {
            delete fresh;
            break;
        }
    }
    // A reserve larger than the target (after a lower sample rate) is left to the audio side
    // to use up: the worker is the producer and may not take from the fresh ring.
    while (mFreshLeaves.Size() < kSpareLeaves)
    {
        auto* fresh = new (std::nothrow) BlockIndexLeaf;
        if (!fresh || !mFreshLeaves.Push(fresh))
        {
            delete fresh;
            break;
        }
    }
    while (mFreshLayers.Size() < kSpareLayers)
    {
        auto* fresh = new (std::nothrow) StereoLoop;
        if (!fresh || !mFreshLayers.Push(fresh))
        {
            delete fresh;
            break;
        }
    }
}

} // namespace sovel
