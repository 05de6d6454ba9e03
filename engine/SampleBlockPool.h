#pragma once

#include "engine/SampleBlock.h"

namespace sovel
{

class MemoryReserve;

// Owns every sample block that is not held by a layer: a FIFO free list (blocks are taken from
// the head and returned to the tail) that recording draws on, so that the audio thread
// normally reuses memory instead of calling the allocator. The reserve grows by at most one
// block per audio block while recording and shrinks by at most three per audio block after a
// trim request. No lock: every call runs under the plug-in lock.
//
// With a MemoryReserve attached (the plug-in's case), memory never comes from or goes to the
// allocator here: new blocks and index leaves come from the reserve's worker, trimmed blocks
// and the storage of released layers go back to it. Without one (the engine on its own, as in
// tests and benchmarks) the pool allocates and frees itself.
class SampleBlockPool
{
  public:
    // What the memory read-out charges per block (two links and 2048 doubles on x86-64).
    static constexpr int kBlockBytes = 16400;
    // Free blocks that a trim leaves in place.
    static constexpr int kTrimReserve = 32;
    // Blocks a trim frees per audio block, so that shrinking causes no burst of frees.
    static constexpr int kTrimPerBlock = 3;

    SampleBlockPool() = default;
    SampleBlockPool(const SampleBlockPool&) = delete;
    SampleBlockPool& operator=(const SampleBlockPool&) = delete;
    // Frees the free list only; blocks held by layers must have been returned or freed first.
    virtual ~SampleBlockPool();

    // Attaches the reserve that supplies and takes back memory from now on; it must outlive
    // the pool. Null detaches.
    void AttachReserve(MemoryReserve* reserve) noexcept { mReserve = reserve; }
    MemoryReserve* Reserve() const noexcept { return mReserve; }

    // The oldest free block, or a new one; null when allocation fails. The samples of a reused
    // block hold whatever they held: takers zero what they use.
    SampleBlock* TakeBlock() noexcept;
    // An empty index leaf; null when allocation fails.
    BlockIndexLeaf* TakeLeaf() noexcept;
    // A leaf that leaves a channel with its first `count` blocks: with a reserve both go to its
    // worker in one step (no walk over the blocks); otherwise the blocks join the free list
    // and the leaf is freed.
    void DiscardLeaf(BlockIndexLeaf* leaf, int count) noexcept;
    // Appends the block at the tail of the free list. Null is ignored.
    void ReturnBlock(SampleBlock* block) noexcept;

    // Start of each audio block: while recording, keeps at least one block in reserve.
    void TopUpReserve(bool recording) noexcept;
    // End of each audio block: after RequestTrim, frees (or hands to the reserve) up to
    // kTrimPerBlock blocks until kTrimReserve remain, then clears the request.
    void TrimReserve() noexcept;
    void RequestTrim() noexcept { mTrimRequested = true; }
    // Blocks allocated elsewhere that layers now hold on the pool's account (positive), or
    // blocks that left it with layers freed elsewhere (negative): keeps TotalBlocks true.
    void CountHeldBlocks(int delta) noexcept { mTotalBlocks += delta; }

    bool TrimRequested() const noexcept { return mTrimRequested; }
    int FreeBlocks() const noexcept { return mFreeCount; }
    int TotalBlocks() const noexcept { return mTotalBlocks; }
    // Bytes charged for all blocks, free or in use.
    double MemoryBytes() const noexcept { return double(mTotalBlocks) * kBlockBytes; }
    // Oldest free block, for inspection; null when the list is empty.
    const SampleBlock* FreeHead() const noexcept { return mFreeHead; }

  private:
    SampleBlock* Unlink() noexcept;

    MemoryReserve* mReserve = nullptr;
    SampleBlock* mFreeHead = nullptr;
    SampleBlock* mFreeTail = nullptr;
    int mFreeCount = 0;
    int mTotalBlocks = 0;
    bool mTrimRequested = false;
};

} // namespace sovel
