#include "engine/LoopChannel.h"

#include <climits>
#include <cmath>

namespace sovel
{

namespace
{
// trunc() into a position; values beyond the 32-bit range (and NaN) become a position that
// is never readable.
inline int TapIndex(double position) noexcept
{
    constexpr double kLimit = 2147483647.0;
    if (position > -kLimit && position < kLimit)
        return static_cast<int>(position);
    return INT_MIN;
}
} // namespace

void LoopChannel::InvalidateReadCaches() noexcept
{
    mCache0 = ReadCache{};
    mCache1 = ReadCache{};
}

double LoopChannel::ReadTap(ReadCache& cache, int position, bool& readable) const noexcept
{
    const std::uint32_t offset = std::uint32_t(position) - std::uint32_t(cache.first);
    if (offset < cache.span)
    {
        readable = true;
        return cache.samples[offset];
    }
    if (position < mStartIndex || position > mEndIndex)
    {
        readable = false;
        return 0.0;
    }
    const int k = position - mStartIndex;
    const int blockNumber = k >> kBlockShift;
    if (blockNumber >= mBlockCount)
    {
        readable = false;
        return 0.0;
    }
    cache.first = mStartIndex + (blockNumber << kBlockShift);
    const int last = cache.first + (mEndIndex - cache.first < kBlockMask ? mEndIndex - cache.first : kBlockMask);
    cache.span = std::uint32_t(last - cache.first) + 1u;
    cache.samples = mBlocks[blockNumber]->samples;
    readable = true;
    return cache.samples[position - cache.first];
}

void LoopChannel::ApplyCycleFeedback() noexcept
{
    if (++mCycleCounter < mMultiplyCount)
        return;
    mCycleCounter = 0;
    mDecay *= mEffectiveFeedback;
    UpdateGain();
}

void LoopChannel::WrapForward() noexcept
{
    ApplyCycleFeedback();
    double position = mPlayPosition;
    if (mPingPong && mCycleCounter == 0)
    {
        // Reflect about the window end; a window of one sample reflects onto its start.
        position = mWindowEnd - (position - mWindowEnd);
        if (position < 0.0)
        {
            if (mWindowEnd > 0)
            {
                position += mWindowEnd;
                if (position < 0.0)
                {
                    position = std::fmod(position, double(mWindowEnd));
                    if (position < 0.0)
                        position += mWindowEnd;
                }
            }
            else
            {
                position = mWindowStart;
            }
        }
        mReverse = true;
    }
    else
    {
        const double length = mCycleLength;
        position -= length;
        if (position > mWindowEnd)
        {
            // Far past the end: the smallest number of whole cycles that brings it back.
            const double excess = std::fmod(position - mWindowEnd, length);
            position = excess > 0.0 ? mWindowEnd + excess - length : mWindowEnd;
        }
    }
    mPlayPosition = position;
}

void LoopChannel::WrapBackward() noexcept
{
    ApplyCycleFeedback();
    const double length = mCycleLength;
    double position = mPlayPosition;
    if (mPingPong && mCycleCounter == 0)
    {
        position = mWindowStart - position;
        if (position >= length)
        {
            position -= length;
            if (position >= length)
                position = std::fmod(position, length);
        }
        mReverse = false;
    }
    else
    {
        position += length;
        if (position < mWindowStart)
        {
            const double shortfall = std::fmod(mWindowStart - position, length);
            position = shortfall > 0.0 ? mWindowStart - shortfall + length : mWindowStart;
        }
    }
    mPlayPosition = position;
}

void LoopChannel::UpdateDisplayPosition() noexcept
{
    const double relative = mPlayPosition >= mOrigin ? mPlayPosition - mOrigin
                                                     : double(mWindowEnd - mOrigin) + mPlayPosition;
    const int cycles = mReverse ? mMultiplyCount - mCycleCounter - 1 : mCycleCounter;
    mDisplayPosition = double(cycles) * mCycleLength + relative;
}

template <bool kReference> void LoopChannel::Render(double* mix, int n) noexcept
{
    if (mCycleLength <= 0 || !mix)
        return;
    const double rate = mEffectiveRate;
    const double blend = mEffectiveBlend;
    // A wrap can change the gain (feedback), so it is re-read after each one.
    double gain = mGain;
    for (int k = 0; k < n; ++k)
    {
        const bool backwards = mReverse;
        if (!backwards)
        {
            if (mPlayPosition > mWindowEnd)
            {
                WrapForward();
                gain = mGain;
            }
        }
        else if (mPlayPosition < mWindowStart)
        {
            WrapBackward();
            gain = mGain;
        }
        const double p = mPlayPosition;
        const double trailing = backwards ? p + rate : p - rate;
        const int i1 = TapIndex(trailing);
        const int i0 = TapIndex(p);
        const double frac = i1 == INT_MIN ? 0.0 : trailing - i1;
        bool readable0 = false;
        bool readable1 = false;
        double s0;
        double s1;
        if constexpr (kReference)
        {
            s1 = SampleAt(i1, readable1);
            s0 = SampleAt(i0, readable0);
        }
        else
        {
            s1 = ReadTap(mCache1, i1, readable1);
            s0 = ReadTap(mCache0, i0, readable0);
        }
        const double h = (readable0 || readable1) ? blend : 1.0;
        mix[k] = ((1.0 - frac) * s0 + frac * s1) * gain + h * mix[k];
        mPlayPosition = backwards ? p - rate : p + rate;
    }
    UpdateDisplayPosition();
}

void LoopChannel::RenderAdd(double* mix, int n) noexcept
{
    Render<false>(mix, n);
}

void LoopChannel::RenderAddReference(double* mix, int n) noexcept
{
    Render<true>(mix, n);
}

} // namespace sovel
