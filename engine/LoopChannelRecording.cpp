#include "engine/LoopChannel.h"

#include <climits>
#include <cmath>

namespace sovel
{

namespace
{
// Longest take in samples: capacity must stay a 32-bit count with a block to spare.
constexpr std::int64_t kMaxRecorded = INT_MAX - 2 * kBlockSamples;
} // namespace

void LoopChannel::StartSynchronised(int cycleLength, double fraction) noexcept
{
    if (cycleLength <= 0)
        return;
    if (!std::isfinite(fraction) || fraction < 0.0 || fraction > 1.0)
        fraction = 0.0;
    mLengthLimit = cycleLength;
    mCycleLength = cycleLength;
    mPlayPosition = cycleLength * fraction;
    if (mRecorded <= 0)
    {
        mStartIndex = mEndIndex = mRecordStartOffset = static_cast<int>(mPlayPosition);
        InvalidateReadCaches();
    }
}

void LoopChannel::RecordInput(const double* input, double* filtered, double* mix, int n) noexcept
{
    if (n <= 0 || !input || !filtered)
        return;
    for (int i = 0; i < n; ++i)
    {
        // A non-finite input sample would stay in the layer and in the filter states forever.
        const double x = std::isfinite(input[i]) ? input[i] : 0.0;
        filtered[i] = mFilter2.Process(mFilter1.Process(x));
    }
    const int count = ExtendRecording(n);
    WriteResampled(filtered, n, count);
    UpdateTotalLength();
    RenderAdd(mix, n);
}

double LoopChannel::ResamplePosition(int j) const noexcept
{
    const double step = 1.0 / mEffectiveRate;
    const double first = mResamplePos < 0.0 ? step : mResamplePos;
    return first + j * step;
}

int LoopChannel::CountResampled(int n) const noexcept
{
    // Positions are computed one by one from the block's first (not summed), so this count
    // and the writes agree exactly; the estimate is corrected with that same expression.
    const double first = ResamplePosition(0);
    if (!(first <= n))
        return 0;
    int count = static_cast<int>((n - first) * mEffectiveRate) + 1;
    while (count > 0 && ResamplePosition(count - 1) > n)
        --count;
    while (ResamplePosition(count) <= n)
        ++count;
    return count;
}

int LoopChannel::ExtendRecording(int n) noexcept
{
    if (n <= 0)
        return 0;
    const int count = CountResampled(n);
    std::int64_t target = std::int64_t(mRecorded) + count;
    if (target > kMaxRecorded && mRecorded > 0)
        mLengthLimit = mRecorded;
    std::int64_t advance = count;
    if (mLengthLimit > 0 && target > mLengthLimit)
    {
        advance = mLengthLimit - std::int64_t(mRecorded);
        target = mLengthLimit;
        if (advance < 0)
        {
            advance = 0;
            target = mRecorded;
        }
    }
    EnsureCapacity(target);
    if (mCapacity < target)
    {
        advance -= target - mCapacity;
        target = mCapacity;
    }
    if (mRecorded <= 0)
        mEndIndex = mStartIndex - 1;
    mEndIndex += static_cast<int>(advance);
    mRecorded = static_cast<int>(target);
    if (mLengthLimit > 0)
    {
        mCycleLength = mLengthLimit;
        // Material at or past the loop's last position: the take now spans a whole cycle.
        if (mEndIndex >= mLengthLimit)
            TurnIntoWholeCycle();
    }
    else
    {
        mCycleLength += static_cast<int>(advance);
    }
    return count;
}

void LoopChannel::TurnIntoWholeCycle() noexcept
{
    mOrigin = mLengthLimit - mRecordStartOffset;
    mWindowStart = 0;
    mWindowEnd = mLengthLimit - 1;
    mPlayPosition = WrappedIntoWindow(mPlayPosition - mStartIndex);
    mEndIndex = mRecorded - 1;
    mStartIndex = 0;
    InvalidateReadCaches();
}

void LoopChannel::WriteResampled(const double* x, int inputCount, int count) noexcept
{
    if (!x || inputCount <= 0)
        return;
    const bool writable = mCapacity > 0 && mBlockCount > 0;
    if (writable)
    {
        mWindowStart = 0;
        mWindowEnd = mCycleLength - 1;
    }
    // Input sample j sits at position j + 1; position 0 is the last sample of the previous
    // block. Linear interpolation between the two inputs around each position.
    const int lastWrap = mEndIndex - mStartIndex;
    const double step = 1.0 / mEffectiveRate;
    const double first = ResamplePosition(0);
    for (int j = 0; j < count; ++j)
    {
        const double position = first + j * step; // as ResamplePosition(j)
        const int i = static_cast<int>(position);
        const double frac = position - i;
        const double a = i <= 0 ? mInputCarry : x[(i <= inputCount ? i : inputCount) - 1];
        const double b = i + 1 <= inputCount ? x[i] : a;
        const double value = (1.0 - frac) * a + frac * b;
        if (!writable)
            continue;
        if (mWriteCounter > lastWrap)
            mWriteCounter = 0;
        int blockNumber = mWriteCounter >> kBlockShift;
        if (blockNumber >= mBlockCount)
        {
            mWriteCounter = 0;
            blockNumber = 0;
        }
        double& sample = BlockAt(blockNumber)->samples[mWriteCounter & kBlockMask];
        sample = mRecordAttenuation * sample + value;
        ++mWriteCounter;
    }
    mResamplePos = ResamplePosition(count) - inputCount;
    mInputCarry = x[inputCount - 1];
}

} // namespace sovel
