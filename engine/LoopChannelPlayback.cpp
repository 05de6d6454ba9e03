/*
 * Renders loop playback into a mix buffer, reading recorded samples through two block caches and
 * wrapping the play head at the window bounds. Each output sample mixes two taps, the head and a
 * trailing tap one step behind it, and adds the result to the scaled existing mix. RenderAdd
 * repeats three steps: WrapIfPastEnd, then RunLength to find how many samples can be read straight
 * from the cached blocks, then RenderRun for that run or RenderSample for one checked sample.
 * RenderAddReference takes the checked path for every sample. Wrapping counts cycles, applies
 * feedback once per pass of mMultiplyCount cycles and, when ping-ponging, reflects the head at the
 * end of a pass.
 */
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
    // The open bounds keep the cast defined: a double strictly inside plus or minus (2^31 - 1)
    // truncates to a value an int can hold.
    constexpr double kLimit = 2147483647.0;
    if (position > -kLimit && position < kLimit)
        return static_cast<int>(position);
    return INT_MIN;
}
} // namespace

// Called after the start index or the stored range changes, so neither cache keeps serving samples
// under the old numbering.
void LoopChannel::InvalidateReadCaches() noexcept
{
    mCache0 = ReadCache{};
    mCache1 = ReadCache{};
}

double LoopChannel::ReadTap(ReadCache& cache, int position, bool& readable) const noexcept
{
    // Unsigned subtraction folds both bounds into one test, because a position below cache.first
    // wraps to a huge offset. With first 1000 and span 512, position 999 gives offset 2^32 - 1 and
    // misses, and position 1200 gives 200 and hits.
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
    // Blocks are numbered from mStartIndex, not from zero, so the position is made relative first.
    const int k = position - mStartIndex;
    const int blockNumber = k >> kBlockShift;
    if (blockNumber >= mBlockCount)
    {
        readable = false;
        return 0.0;
    }
    // The cache covers the whole block that holds the position, cut short at mEndIndex. With
    // 16-sample blocks, mStartIndex 10 and mEndIndex 30, position 28 is k 18 in block 1, so the
    // cache covers 26..30 with span 5.
    cache.first = mStartIndex + (blockNumber << kBlockShift);
    const int last =
        cache.first + (mEndIndex - cache.first < kBlockMask ? mEndIndex - cache.first : kBlockMask);
    cache.span = std::uint32_t(last - cache.first) + 1u;
    cache.samples = BlockAt(blockNumber)->samples;
    readable = true;
    return cache.samples[position - cache.first];
}

void LoopChannel::ApplyCycleFeedback() noexcept
{
    // Feedback is applied once per pass, not once per cycle. With mMultiplyCount 3 the first two
    // wraps only count; the third resets the counter and scales mDecay by mEffectiveFeedback.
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
    // The counter has just returned to 0 only at the end of a whole pass, so ping-pong reflects
    // there; inner cycle boundaries still jump back one cycle length.
    if (mPingPong && mCycleCounter == 0)
    {
        // Reflect about the window end; a window of one sample reflects onto its start.
        position = mWindowEnd - (position - mWindowEnd);
        // A reflection that lands below 0 means the head overshot the end by more than the window,
        // so it is folded back into 0..mWindowEnd.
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
        // One cycle back covers the usual overshoot. Otherwise, with mWindowEnd 99 and length 100,
        // position 350 drops to 250, excess is fmod(151, 100) = 51, and the head lands at 50,
        // which equals 350 - 3 * 100.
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
        // The position becomes mWindowStart minus the head, so with mWindowStart 0 a head at -0.5
        // turns to 0.5 and forward play resumes.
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
        // Example: start 0, length 100, head -250. One cycle gives -150, the shortfall is
        // fmod(150, 100) = 50, and the head lands at 50, which equals -250 + 3 * 100.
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
    // The relative position is taken around the window end when the head lies before the origin:
    // origin 30, mWindowEnd 99 and head 10 give 69 + 10 = 79.
    const double relative = mPlayPosition >= mOrigin ? mPlayPosition - mOrigin
                                                     : double(mWindowEnd - mOrigin) + mPlayPosition;
    // Playing backwards, the counter runs against the displayed cycle, so it is mirrored: with
    // mMultiplyCount 4 and counter 1, cycle 2 is shown.
    const int cycles = mReverse ? mMultiplyCount - mCycleCounter - 1 : mCycleCounter;
    mDisplayPosition = double(cycles) * mCycleLength + relative;
}

// Checks only the bound in the direction of travel. It returns mGain as read after any wrap,
// because the wrap may have applied feedback and updated the gain.
double LoopChannel::WrapIfPastEnd(bool backwards) noexcept
{
    if (!backwards)
    {
        if (mPlayPosition > mWindowEnd)
            WrapForward();
    }
    else if (mPlayPosition < mWindowStart)
    {
        WrapBackward();
    }
    return mGain;
}

template <bool kReference>
void LoopChannel::RenderSample(double& out, bool backwards, double rate, double gain,
                               double blend) noexcept
{
    // The trailing tap sits one step behind the head, against the direction of travel; it gets
    // weight frac and the head tap gets the rest.
    const double p = mPlayPosition;
    const double trailing = backwards ? p + rate : p - rate;
    const int i1 = TapIndex(trailing);
    const int i0 = TapIndex(p);
    const double frac = i1 == INT_MIN ? 0.0 : trailing - i1;
    bool readable0 = false;
    bool readable1 = false;
    double s0;
    double s1;
    // Each tap reads through its own cache, so each cache keeps hitting the block that its tap is
    // walking through.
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
    // When neither tap reads stored material, the mix passes through at full level instead of
    // being scaled by blend.
    const double h = (readable0 || readable1) ? blend : 1.0;
    out = ((1.0 - frac) * s0 + frac * s1) * gain + h * out;
    mPlayPosition = backwards ? p - rate : p + rate;
}

// Same output rule as RenderAdd, but every sample goes through the wrap check and SampleAt reads,
// with no runs and no prefetch.
void LoopChannel::RenderAddReference(double* mix, int n) noexcept
{
    if (mCycleLength <= 0 || !mix)
        return;
    const double rate = mEffectiveRate;
    const double blend = mEffectiveBlend;
    for (int k = 0; k < n; ++k)
    {
        const bool backwards = mReverse;
        const double gain = WrapIfPastEnd(backwards);
        RenderSample<true>(mix[k], backwards, rate, gain, blend);
    }
    UpdateDisplayPosition();
}

// Counts how many samples can be rendered with no bound check. Both taps must already lie in the
// blocks now cached, and the head must stay inside the window; 0 sends the caller to the checked
// single-sample path.
int LoopChannel::RunLength(bool backwards, double rate, int maxRun) noexcept
{
    // Runs are short enough, and kept two steps clear of every bound, that the rounding of
    // the repeated additions cannot carry a position across one.
    constexpr int kMargin = 2;
    const double p = mPlayPosition;
    const double trailing = backwards ? p + rate : p - rate;
    // Negative positions and positions near 2^31 take the checked path, so the casts below
    // truncate as a floor would.
    if (!(p >= 0.0 && trailing >= 0.0 && p < 2147483000.0 && trailing < 2147483000.0))
        return 0;
    bool readable0 = false;
    bool readable1 = false;
    // These reads load mCache0 and mCache1, whose block pointers RenderRun then reads without
    // checks.
    ReadTap(mCache0, static_cast<int>(p), readable0);
    ReadTap(mCache1, static_cast<int>(trailing), readable1);
    if (!readable0 || !readable1)
        return 0;
    double distance;
    if (!backwards)
    {
        const double end0 = double(mCache0.first) + mCache0.span;
        // The trailing tap is one step behind the head, so its block runs out rate later than the
        // head's block.
        const double end1 = double(mCache1.first) + mCache1.span + rate;
        double bound = mWindowEnd;
        bound = end0 < bound ? end0 : bound;
        bound = end1 < bound ? end1 : bound;
        distance = (bound - p) / rate;
    }
    else
    {
        const double start1 = double(mCache1.first) - rate;
        double bound = mWindowStart;
        bound = mCache0.first > bound ? mCache0.first : bound;
        bound = start1 > bound ? start1 : bound;
        distance = (p - bound) / rate;
    }
    if (!(distance > kMargin))
        return 0;
    if (distance > double(maxRun) + kMargin)
        return maxRun;
    // The count is whole steps with kMargin left unused: a distance of 10.3 gives 10 - 2 + 1 = 9
    // samples.
    return static_cast<int>(distance) - kMargin + 1;
}

void LoopChannel::RenderRun(double* mix, int run, bool backwards, double rate, double gain,
                            double blend) noexcept
{
    // Reads block memory straight through the pointers that RunLength left in the caches, with no
    // range checks. The run must come from RunLength for the same head, direction and rate.
    double p = mPlayPosition;
    const double* block0 = mCache0.samples;
    const double* block1 = mCache1.samples;
    const int first0 = mCache0.first;
    const int first1 = mCache1.first;
    if (rate == 1.0 && p == std::trunc(p))
    {
        // Whole positions at rate 1: every position and tap is exact, so the loop needs no
        // running sum and vectorises. The trailing tap's weight is exactly 0.
        const int i0 = static_cast<int>(p);
        const double* s0 = block0 + (i0 - first0);
        if (backwards)
        {
            const double* s1 = block1 + (i0 + 1 - first1);
            // Written in the general loop's form with frac equal to 0, so the result matches that
            // loop term for term.
            for (int j = 0; j < run; ++j)
                mix[j] = ((1.0 - 0.0) * s0[-j] + 0.0 * s1[-j]) * gain + blend * mix[j];
            mPlayPosition = p - run;
        }
        else
        {
            const double* s1 = block1 + (i0 - 1 - first1);
            for (int j = 0; j < run; ++j)
                mix[j] = ((1.0 - 0.0) * s0[j] + 0.0 * s1[j]) * gain + blend * mix[j];
            mPlayPosition = p + run;
        }
        return;
    }
    const double step = backwards ? -rate : rate;
    const double tapOffset = backwards ? rate : -rate;
    // Here the position is a running sum; RunLength's margin and the kMaxRun cap keep its rounding
    // drift from crossing a block or window bound.
    for (int j = 0; j < run; ++j)
    {
        const double trailing = p + tapOffset;
        const int i1 = static_cast<int>(trailing);
        const int i0 = static_cast<int>(p);
        const double frac = trailing - i1;
        mix[j] = ((1.0 - frac) * block0[i0 - first0] + frac * block1[i1 - first1]) * gain +
                 blend * mix[j];
        p += step;
    }
    mPlayPosition = p;
}

void LoopChannel::RenderAdd(double* mix, int n) noexcept
{
    if (mCycleLength <= 0 || !mix)
        return;
    const double rate = mEffectiveRate;
    const double blend = mEffectiveBlend;
    // Run lengths are capped so that rounding stays far below the margin (see RunLength).
    constexpr int kMaxRun = 4096;
    int k = 0;
    // Each pass re-checks the wrap first, so a run never starts past a bound.
    while (k < n)
    {
        const bool backwards = mReverse;
        const double gain = WrapIfPastEnd(backwards);
        const int remaining = n - k < kMaxRun ? n - k : kMaxRun;
        const int run = RunLength(backwards, rate, remaining);
        if (run > 0)
        {
            RenderRun(mix + k, run, backwards, rate, gain, blend);
            k += run;
        }
        else
        {
            RenderSample<false>(mix[k], backwards, rate, gain, blend);
            ++k;
        }
    }
    UpdateDisplayPosition();
    // Uses the head where the next call will start.
    PrefetchAhead(n);
}

// Touches the stored samples the next call of n samples will read, from the head to n steps ahead,
// clipped to mStartIndex..mEndIndex. A wrap inside those n samples is not followed.
void LoopChannel::PrefetchAhead(int n) const noexcept
{
    constexpr int kLineSamples = 8; // 64-byte cache lines
    const double p = mPlayPosition;
    const double ahead = mReverse ? p - n * mEffectiveRate : p + n * mEffectiveRate;
    double lo = p < ahead ? p : ahead;
    double hi = p < ahead ? ahead : p;
    lo = lo > mStartIndex ? lo : mStartIndex;
    hi = hi < mEndIndex ? hi : mEndIndex;
    if (!(lo <= hi))
        return;
    // One prefetch every 8 samples, counted from mStartIndex so the block number and offset follow
    // ReadTap's numbering.
    for (int k = static_cast<int>(lo) - mStartIndex; k <= static_cast<int>(hi) - mStartIndex;
         k += kLineSamples)
    {
        const int blockNumber = k >> kBlockShift;
        if (blockNumber >= mBlockCount)
            break;
        __builtin_prefetch(&BlockAt(blockNumber)->samples[k & kBlockMask]);
    }
}

} // namespace sovel
