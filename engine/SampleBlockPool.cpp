#include "engine/SampleBlockPool.h"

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
    SampleBlock* block = new (std::nothrow) SampleBlock;
    if (block)
        ++mTotalBlocks;
    return block;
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
    int excess = mFreeCount - kTrimReserve;
    if (excess > kTrimPerBlock)
        excess = kTrimPerBlock;
    for (int i = 0; i < excess; ++i)
    {
        SampleBlock* block = Unlink();
        if (!block)
            break;
        delete block;
        --mTotalBlocks;
    }
    if (mFreeCount <= kTrimReserve)
        mTrimRequested = false;
}

} // namespace sovel
