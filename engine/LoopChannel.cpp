/*
 * Keeps one loop channel's samples in fixed-size blocks, reads them back by position, and holds
 * its parameter values with their effective products. Each block is reached through a two-level
 * index of leaves. Blocks and leaves come from the pool when one is set, otherwise from the
 * nothrow allocator, and go back the same way. Setters clamp their input, then recompute the
 * effective product (own factor times track factor) and whatever depends on it: gain, filters or
 * play head. Every setter that can move the head first captures Head() and passes it to
 * CrossfadeFrom afterwards, so the old position can be faded out.
 */
#include "engine/LoopChannel.h"

#include "engine/SafeValue.h"
#include "engine/SampleBlockPool.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace sovel
{

LoopChannel::LoopChannel() noexcept
{
    // Gain and filters start from the field defaults, so a fresh channel is usable before any
    // setter runs.
    UpdateInputFilters();
    UpdateGain();
}

LoopChannel::~LoopChannel()
{
    ReleaseBlocks();
}

// ---------------------------------------------------------------- storage

bool LoopChannel::AppendBlock(SampleBlock* block) noexcept
{
    // A new leaf is needed only when the next block is the first of a leaf, which is when its leaf
    // number equals mLeafCount. On failure nothing is changed.
    const int leaf = mBlockCount >> kIndexLeafShift;
    if (leaf >= kIndexMaxLeaves)
        return false;
    if (leaf == mLeafCount)
    {
        BlockIndexLeaf* fresh = mPool ? mPool->TakeLeaf() : new (std::nothrow) BlockIndexLeaf;
        if (!fresh)
            return false;
        mLeaves[mLeafCount++] = fresh;
    }
    mLeaves[leaf]->blocks[mBlockCount & kIndexLeafMask] = block;
    ++mBlockCount;
    return true;
}

void LoopChannel::EnsureCapacity(std::int64_t samples) noexcept
{
    // Capacity stays a 32-bit count with room for one more block.
    constexpr std::int64_t kMaxCapacity = INT_MAX - kBlockSamples;
    // The second bound keeps mCapacity at or below INT_MAX - kBlockSamples after each added block,
    // so the int count never overflows.
    while (mCapacity < samples && mCapacity <= kMaxCapacity - kBlockSamples)
    {
        SampleBlock* block = mPool ? mPool->TakeBlock() : new (std::nothrow) SampleBlock;
        if (!block)
            return;
        // When the index is full, the block goes back to where it came from, so nothing leaks.
        if (!AppendBlock(block))
        {
            if (mPool)
                mPool->ReturnBlock(block);
            else
                delete block;
            return;
        }
        // Zeroing each block as it joins makes positions never recorded read as silence.
        std::memset(block->samples, 0, sizeof(block->samples));
        mCapacity += kBlockSamples;
    }
}

void LoopChannel::ReleaseBlocks() noexcept
{
    // Leaf by leaf, so that a long take goes in a few steps.
    for (int leaf = 0; leaf < mLeafCount; ++leaf)
    {
        const int first = leaf << kIndexLeafShift;
        // Blocks actually held in this leaf: a full leaf's entry count, or the remainder for the
        // last, partly filled leaf.
        const int held =
            mBlockCount - first < kIndexLeafEntries ? mBlockCount - first : kIndexLeafEntries;
        BlockIndexLeaf* entries = mLeaves[leaf];
        mLeaves[leaf] = nullptr;
        if (mPool)
        {
            mPool->DiscardLeaf(entries, held > 0 ? held : 0);
            continue;
        }
        for (int i = 0; i < held; ++i)
            delete entries->blocks[i];
        delete entries;
    }
    mLeafCount = 0;
    mBlockCount = 0;
    mCapacity = 0;
    // The read caches point into the blocks just released, so they must not be used again.
    InvalidateReadCaches();
}

void LoopChannel::ClearChannel() noexcept
{
    ReleaseBlocks();
    // One zeroed block stays allocated, so storage exists before the next take.
    EnsureCapacity(1);
    mRecorded = mCycleLength = mStartIndex = mEndIndex = 0;
    mWindowStart = mWindowEnd = mWriteCounter = mRecordStartOffset = mOrigin = 0;
    mTotalLength = 0;
    mPlayPosition = mDisplayPosition = 0.0;
    mDefaultPhase = mPhase = mTrackPhase = mEffectivePhase = mPhaseOffset = 0.0;
    mMultiplyCount = 1;
    mResamplePos = -1.0;
    // The margin is re-planned from the current fade length and effective rate. Zeroing ghostLeft
    // drops any jump crossfade that would read the old recording.
    StartMargin();
    mFades.ghostLeft = 0;
}

const SampleBlock* LoopChannel::Block(int i) const noexcept
{
    return i >= 0 && i < mBlockCount ? BlockAt(i) : nullptr;
}

double LoopChannel::SampleAt(int position, bool& readable) const noexcept
{
    readable = false;
    // Positions are relative to the start index. With start 100, position 100 + kBlockSamples + 3
    // reads block 1, offset 3.
    if (position < mStartIndex || position > mEndIndex)
        return 0.0;
    const int k = position - mStartIndex;
    const int blockNumber = k / kBlockSamples;
    // A position inside the range but beyond the blocks held reads as silence.
    if (blockNumber >= mBlockCount)
        return 0.0;
    readable = true;
    return BlockAt(blockNumber)->samples[k % kBlockSamples];
}

void LoopChannel::SampleForDisplay(double* out, int count) const noexcept
{
    if (mCycleLength <= 0 || count <= 0 || !out)
        return;
    // Example: a cycle of 1000 with count 4 reads positions 0, 250, 500 and 750.
    const double step = double(mCycleLength) / count;
    double position = 0.0;
    for (int i = 0; i < count; ++i)
    {
        bool readable = false;
        out[i] = SampleAt(int(position), readable);
        position += step;
    }
}

// ---------------------------------------------------------------- parameters

void LoopChannel::UpdateGain() noexcept
{
    // Decay is bounded so that a silent layer (pan or level 0) with feedback above 1 cannot
    // run it to infinity, where 0 x decay would turn the gain into NaN.
    constexpr double kMaxDecay = 1.0e6;
    // Decay is capped before the product, so the product stays finite.
    if (mDecay > kMaxDecay)
        mDecay = kMaxDecay;
    mGain = mPanGain * mEffectiveLevel * mDecay;
    // A negative product clamps to silence with zero decay. Above kMaxGain the gain is capped and
    // decay returns to 1. Example: pan 1, level 3, decay 1 gives 3, which becomes 2.
    if (mGain < 0.0)
    {
        mGain = 0.0;
        mDecay = 0.0;
    }
    else if (mGain > kMaxGain)
    {
        mGain = kMaxGain;
        mDecay = 1.0;
    }
}

void LoopChannel::SetLevel(double level) noexcept
{
    // The product and gain are recomputed only when ClampFinite accepts the value.
    if (!ClampFinite(level, 0.0, kMaxFactor, mLevel))
        return;
    mEffectiveLevel = mLevel * mTrackLevel;
    UpdateGain();
}

void LoopChannel::SetTrackLevel(double trackLevel) noexcept
{
    if (!ClampFinite(trackLevel, 0.0, kMaxFactor, mTrackLevel))
        return;
    mEffectiveLevel = mLevel * mTrackLevel;
    UpdateGain();
}

void LoopChannel::SetFeedback(double feedback) noexcept
{
    if (!ClampFinite(feedback, 0.0, kMaxFactor, mFeedback))
        return;
    mEffectiveFeedback = mFeedback * mTrackFeedback;
    UpdateGain();
}

void LoopChannel::SetTrackFeedback(double trackFeedback) noexcept
{
    if (!ClampFinite(trackFeedback, 0.0, kMaxFactor, mTrackFeedback))
        return;
    mEffectiveFeedback = mFeedback * mTrackFeedback;
    UpdateGain();
}

void LoopChannel::SetBlend(double blend) noexcept
{
    // Blend does not enter the gain, so no UpdateGain is needed.
    if (ClampFinite(blend, 0.0, kMaxFactor, mBlend))
        mEffectiveBlend = mBlend * mTrackBlend;
}

void LoopChannel::SetTrackBlend(double trackBlend) noexcept
{
    if (ClampFinite(trackBlend, 0.0, kMaxFactor, mTrackBlend))
        mEffectiveBlend = mBlend * mTrackBlend;
}

void LoopChannel::SetDefaultBlend(double blend) noexcept
{
    if (ClampFinite(blend, 0.0, kMaxFactor, mDefaultBlend))
        SetBlend(mDefaultBlend);
}

void LoopChannel::UpdateEffectiveRate() noexcept
{
    // Example: rate 8 times track rate 4 is 32, which clamps to 16. The filters are redesigned
    // because they depend on the rate.
    mEffectiveRate = Clamp(mRate * mTrackRate, kMinRate, kMaxRate);
    UpdateInputFilters();
}

void LoopChannel::SetRate(double rate) noexcept
{
    // The head is captured before the change. CrossfadeFrom makes no ghost when position,
    // direction and rate are all unchanged, as after a rejected value.
    const HeadState old = Head();
    if (ClampFinite(rate, kMinRate, kMaxRate, mRate))
        UpdateEffectiveRate();
    CrossfadeFrom(old);
}

void LoopChannel::SetTrackRate(double trackRate) noexcept
{
    const HeadState old = Head();
    if (ClampFinite(trackRate, kMinRate, kMaxRate, mTrackRate))
        UpdateEffectiveRate();
    CrossfadeFrom(old);
}

void LoopChannel::SetPanGain(double panGain) noexcept
{
    if (ClampFinite(panGain, 0.0, 1.0, mPanGain))
        UpdateGain();
}

void LoopChannel::SetRecordAttenuation(double attenuation) noexcept
{
    // Only stored here; recording reads it.
    ClampFinite(attenuation, 0.0, 1.0, mRecordAttenuation);
}

void LoopChannel::SetSampleRate(double sampleRate) noexcept
{
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0)
        return;
    mSampleRate = sampleRate;
    UpdateInputFilters();
}

void LoopChannel::UpdateInputFilters() noexcept
{
    // Both filters get the same design. RecordMargin runs input through the first and then the
    // second.
    mFilter1.Design(mSampleRate, mEffectiveRate);
    mFilter2.Design(mSampleRate, mEffectiveRate);
}

void LoopChannel::SetDirection(int direction) noexcept
{
    // Invalid values return before the head is captured, so no crossfade starts.
    if (direction < kDirectionForward || direction > kDirectionPingPong)
        return;
    const HeadState old = Head();
    mDirection = direction;
    mPingPong = direction == kDirectionPingPong;
    mReverse = direction == kDirectionReverse;
    CrossfadeFrom(old);
}

void LoopChannel::SetRecordDirection(int direction) noexcept
{
    if (direction < kDirectionForward || direction > kDirectionPingPong)
        return;
    mDefaultDirection = direction;
    SetDirection(direction);
}

void LoopChannel::SetMultiplyCount(int count) noexcept
{
    // Example: 0 becomes 1 and 40000 becomes 32767.
    mMultiplyCount = count < 1 ? 1 : (count > kMaxMultiply ? kMaxMultiply : count);
    UpdateTotalLength();
}

void LoopChannel::UpdateTotalLength() noexcept
{
    // The product is formed in 64 bits, since 32767 cycles of 100000 samples give 3276700000,
    // beyond INT_MAX.
    mTotalLength = std::int64_t(mMultiplyCount) * mCycleLength;
}

void LoopChannel::SetLengthLimit(int limit) noexcept
{
    mLengthLimit = limit < 0 ? 0 : limit;
}

void LoopChannel::SetCycleLength(int length) noexcept
{
    mCycleLength = length < 0 ? 0 : length;
}

// ---------------------------------------------------------------- phase and play head

void LoopChannel::NormalisePhase() noexcept
{
    // One step covers every phase the parameters produce; the arithmetic fallback ends for
    // any finite value (1.0 stays 1.0, 1.25 becomes 0.25, -0.25 becomes 0.75).
    double effective = mPhase + mTrackPhase;
    // A non-finite sum would never settle in the folding below, so it becomes phase 0.
    if (!std::isfinite(effective))
        effective = 0.0;
    if (effective > 1.0)
    {
        effective -= 1.0;
        if (effective > 1.0)
            effective -= std::ceil(effective - 1.0);
    }
    if (effective < 0.0)
    {
        effective += 1.0;
        if (effective < 0.0)
            effective += std::ceil(-effective);
    }
    mEffectivePhase = Clamp(effective, 0.0, 1.0);
}

void LoopChannel::SetPhase(double phase) noexcept
{
    if (!std::isfinite(phase))
        return;
    const HeadState old = Head();
    mPhase = phase;
    NormalisePhase();
    PlacePlayhead();
    CrossfadeFrom(old);
}

void LoopChannel::SetTrackPhase(double trackPhase) noexcept
{
    if (!std::isfinite(trackPhase))
        return;
    const HeadState old = Head();
    mTrackPhase = trackPhase;
    NormalisePhase();
    PlacePlayhead();
    CrossfadeFrom(old);
}

double LoopChannel::WrappedIntoWindow(double position) const noexcept
{
    // Positions within a cycle of the window are left as they are (the wrap in the render
    // loop takes care of them); anything further out is folded into the window.
    const double length = mCycleLength;
    // With no whole cycle there is nothing to wrap into.
    if (length < 1.0)
        return 0.0;
    if (!std::isfinite(position))
        return mWindowStart;
    if (position >= mWindowStart - length && position <= mWindowEnd + length)
        return position;
    // Example: window 0..999 and length 1000. Position 2500 folds to 500; -1500 gives fmod -500,
    // plus 1000, which is 500.
    double folded = std::fmod(position - mWindowStart, length);
    if (folded < 0.0)
        folded += length;
    return mWindowStart + folded;
}

void LoopChannel::PlacePlayhead() noexcept
{
    if (mCycleLength < 1)
        return;
    const double length = mCycleLength;
    // The old offset is taken out before mPhaseOffset is overwritten, so the head's place relative
    // to the cycle is kept.
    double relative = mPlayPosition - mPhaseOffset;
    if (relative < mWindowStart)
        relative += length;
    else if (relative > mWindowEnd)
        relative -= length;
    mPhaseOffset = length * mEffectivePhase;
    // Example: length 1000, window 0..999, head 300, old phase 0.25 (offset 250) gives relative
    // 50. New phase 0.5 gives offset 500, so q is 550.
    const double q = mPhaseOffset + relative;
    mPlayPosition =
        WrappedIntoWindow(q > mWindowEnd ? q - length : (q < mWindowStart ? q + length : q));
}

void LoopChannel::Rewind() noexcept
{
    const HeadState old = Head();
    // The cycle start shifted by the phase offset, brought into the window by one cycle and
    // truncated to a whole sample.
    double q = mOrigin + mPhaseOffset;
    if (q < mWindowStart)
        q += mCycleLength;
    else if (q > mWindowEnd)
        q -= mCycleLength;
    mCycleCounter = 0;
    mDisplayPosition = 0.0;
    mPlayPosition = WrappedIntoWindow(std::trunc(q));
    CrossfadeFrom(old);
}

void LoopChannel::RestoreDefaults() noexcept
{
    // One head is captured for the whole sequence. The final CrossfadeFrom compares against it,
    // even though SetDirection and Rewind crossfade along the way.
    const HeadState old = Head();
    mPhase = mDefaultPhase;
    NormalisePhase();
    PlacePlayhead();
    mRate = mDefaultRate;
    UpdateEffectiveRate();
    mLevel = mDefaultLevel;
    mEffectiveLevel = mLevel * mTrackLevel;
    UpdateGain();
    mFeedback = mDefaultFeedback;
    mEffectiveFeedback = mFeedback * mTrackFeedback;
    // The earlier UpdateGain used the old decay, so the gain is recomputed with decay 1.
    mDecay = 1.0;
    UpdateGain();
    mBlend = mDefaultBlend;
    mEffectiveBlend = mBlend * mTrackBlend;
    SetDirection(mDefaultDirection);
    Rewind();
    CrossfadeFrom(old);
}

void LoopChannel::SetPlayPosition(double position) noexcept
{
    // No wrapping and no crossfade: the head lands exactly where it is put.
    if (std::isfinite(position))
        mPlayPosition = position;
}

} // namespace sovel
