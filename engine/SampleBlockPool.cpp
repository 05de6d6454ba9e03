/*
 * Keeps the free list of sample blocks as a doubly linked FIFO and counts the blocks on the pool's
 * account. New memory comes from an attached MemoryReserve and surplus goes back to it; with none
 * attached, the allocator is used instead.
 */
#include "engine/SampleBlockPool.h"

#include "engine/MemoryReserve.h"

#include <new>

namespace sovel
{

static_assert(sizeof(SampleBlock) <= SampleBlockPool::kBlockBytes);

SampleBlockPool::~SampleBlockPool()
{
    while (SampleBlock* block = Unlink())
        delete block;
}

SampleBlock* SampleBlockPool::Unlink() noexcept
{
    SampleBlock* block = mFreeHead;
    if (!block)
        return nullptr;
    mFreeHead = block->next;
    // When the last block leaves, the tail is cleared as well, so ReturnBlock sees an empty list.
    if (mFreeHead)
        mFreeHead->prev = nullptr;
    else
        mFreeTail = nullptr;
    block->next = block->prev = nullptr;
    --mFreeCount;
    return block;
}

SampleBlock* SampleBlockPool::TakeBlock() noexcept
{
    if (SampleBlock* block = Unlink())
        return block;
    SampleBlock* block = mReserve ? mReserve->TakeBlock() : new (std::nothrow) SampleBlock;
    // Counted only for blocks new to the pool; reused ones are already in mTotalBlocks.
    if (block)
        ++mTotalBlocks;
    return block;
}

BlockIndexLeaf* SampleBlockPool::TakeLeaf() noexcept
{
    BlockIndexLeaf* leaf = mReserve ? mReserve->TakeLeaf() : new (std::nothrow) BlockIndexLeaf;
    if (leaf)
        leaf->count = 0;
    return leaf;
}

void SampleBlockPool::DiscardLeaf(BlockIndexLeaf* leaf, int count) noexcept
{
    if (!leaf)
        return;
    if (mReserve)
    {
        // The worker reads count to know how many blocks to recycle, and those blocks leave the
        // pool's account here.
        leaf->count = count;
        mTotalBlocks -= count;
        mReserve->ReleaseLeaf(leaf);
        return;
    }
    for (int i = 0; i < count; ++i)
        ReturnBlock(leaf->blocks[i]);
    delete leaf;
}

void SampleBlockPool::ReturnBlock(SampleBlock* block) noexcept
{
    if (!block)
        return;
    block->next = nullptr;
    block->prev = mFreeTail;
    if (mFreeTail)
        mFreeTail->next = block;
    else
        mFreeHead = block;
    mFreeTail = block;
    ++mFreeCount;
}

void SampleBlockPool::TopUpReserve(bool recording) noexcept
{
    if (recording && mFreeCount == 0)
        ReturnBlock(TakeBlock());
}

void SampleBlockPool::TrimReserve() noexcept
{
    if (!mTrimRequested)
        return;
    // Example: 40 free blocks give an excess of 8, cut to 3. Successive calls leave 37, 34, then
    // 32 blocks, at which point the request clears.
    int excess = mFreeCount - kTrimReserve;
    if (excess > kTrimPerBlock)
        excess = kTrimPerBlock;
    for (int i = 0; i < excess; ++i)
    {
        SampleBlock* block = Unlink();
        if (!block)
            break;
        if (mReserve)
            mReserve->ReleaseBlock(block);
        else
            delete block;
        --mTotalBlocks;
    }
    if (mFreeCount <= kTrimReserve)
        mTrimRequested = false;
}

} // namespace sovel
