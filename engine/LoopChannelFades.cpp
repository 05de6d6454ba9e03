#include "engine/LoopChannel.h"

#include <cmath>

namespace sovel
{

// Seams: a take keeps a margin of what followed its last sample. Where the play head is within
// the seam region at the start of the cycle, the cycle's first samples are crossfaded
// linearly with that margin, so the wrap from the last sample continues into the audio that
// really followed it. The fade is linear rather than equal-power because both sides are the
// same performance a moment apart (strongly correlated), where a linear crossfade keeps the
// level and bounds the slope it can add to (peak-to-peak) / (fade length).
//
// Punches: a take that does not cover the whole cycle (a synchronised overdub or replace
// stopped early) fades in over the region after its start and out over the margin after its
// end. Its blend fades with it, so a replace crossfades between the layers below and itself.

namespace
{
// Samples processed at once by the margin recorder (it uses a stack buffer).
constexpr int kMarginChunk = 64;

inline double Wrapped(double position, double length) noexcept
{
    if (position >= 0.0 && position < length)
        return position;
    position = std::fmod(position, length);
    if (position < 0.0)
        position += length;
    return position < length ? position : 0.0;
}
} // namespace

// ---------------------------------------------------------------- settings and switches

void LoopChannel::SetFadeLength(int samples) noexcept
{
    mFades.fadeSamples = samples > 0 ? samples : 0;
    mFades.gain.value = mFades.gain.target = mGain;
    if (mFades.fadeSamples == 0)
    {
        mFades.presence.value = mFades.presence.target;
        mFades.ghostLeft = 0;
    }
}

void LoopChannel::UpdatePresence() noexcept
{
    const double goal = mFades.switchedOn && !mFades.muted ? 1.0 : 0.0;
    if (goal != mFades.presence.target || mFades.fadeSamples == 0)
        mFades.presence.MoveTo(goal, mFades.fadeSamples);
}

void LoopChannel::SetSwitchedOn(bool on) noexcept
{
    mFades.switchedOn = on;
    UpdatePresence();
}

void LoopChannel::SetMuted(bool muted) noexcept
{
    mFades.muted = muted;
    UpdatePresence();
}

void LoopChannel::CrossfadeFrom(const HeadState& old) noexcept
{
    if (mFades.fadeSamples <= 0 || mCycleLength <= 0 || !Sounding())
        return;
    if (old.position == mPlayPosition && old.reverse == mReverse && old.rate == mEffectiveRate)
        return;
    mFades.ghostPosition = old.position;
    mFades.ghostReverse = old.reverse;
    mFades.ghostRate = old.rate;
    mFades.ghostLeft = mFades.fadeSamples;
}

// ---------------------------------------------------------------- margin recording

void LoopChannel::StartMargin() noexcept
{
    const double length = std::ceil(double(mFades.fadeSamples) * mEffectiveRate);
    mFades.marginLength = mFades.fadeSamples > 0 ? int(length) + 2 : 0;
    mFades.marginRate = mEffectiveRate;
    mFades.marginWritten = 0;
    mFades.marginAfterStop = 0;
    mFades.cursorWrapped = false;
    mFades.stopped = false;
    mFades.stopRampLength = mFades.stopRampDone = 0;
    // Nothing of the take has been heard yet: its gain starts where the channel's is.
    mFades.gain.value = mFades.gain.target = mGain;
}

void LoopChannel::ReserveMargin() noexcept
{
    EnsureCapacity(std::int64_t(mEndIndex) - mStartIndex + 1 + mFades.marginLength);
}

void LoopChannel::StoreMarginSample(double value) noexcept
{
    const int offset = mEndIndex - mStartIndex + 1 + mFades.marginWritten;
    const int blockNumber = offset >> kBlockShift;
    if (offset >= 0 && blockNumber < mBlockCount)
        BlockAt(blockNumber)->samples[offset & kBlockMask] = value;
    ++mFades.marginWritten;
}

void LoopChannel::BeginMarginAfterStop() noexcept
{
    if (mFades.marginLength <= 0 || mRecorded <= 0)
        return;
    mFades.stopped = true;
    mFades.marginAfterStop = mFades.marginLength - mFades.marginWritten;
    mFades.marginRate = mEffectiveRate;
    mFades.marginFilter1 = mFilter1;
    mFades.marginFilter2 = mFilter2;
    if (mFades.cursorWrapped)
    {
        // The pass written over the first one fades out at the cursor instead of stopping.
        mFades.stopRampLength = int(std::ceil(mFades.fadeSamples * mEffectiveRate)) + 1;
        mFades.stopRampDone = 0;
    }
}

void LoopChannel::RecordMargin(const double* input, int n) noexcept
{
    if (!input || n <= 0 || !MarginPending())
        return;
    double filtered[kMarginChunk];
    const int lastWrap = mEndIndex - mStartIndex;
    // The margin continues the take at the rate it was recorded at, even when the layer's
    // rate was changed right after the stop; the resampler reads the rate from the channel.
    const double playRate = mEffectiveRate;
    mEffectiveRate = mFades.marginRate;
    for (int done = 0; done < n && MarginPending(); done += kMarginChunk)
    {
        const int chunk = n - done < kMarginChunk ? n - done : kMarginChunk;
        for (int i = 0; i < chunk; ++i)
        {
            const double x = std::isfinite(input[done + i]) ? input[done + i] : 0.0;
            filtered[i] = mFades.marginFilter2.Process(mFades.marginFilter1.Process(x));
        }
        const int count = CountResampled(chunk);
        const double first = ResamplePosition(0);
        const double step = 1.0 / mEffectiveRate;
        for (int j = 0; j < count; ++j)
        {
            const double value = ResampledValue(filtered, chunk, first + j * step);
            if (mFades.marginAfterStop > 0)
            {
                StoreMarginSample(value);
                --mFades.marginAfterStop;
            }
            if (mFades.stopRampDone < mFades.stopRampLength && mBlockCount > 0)
            {
                const double g = 1.0 - double(++mFades.stopRampDone) / (mFades.stopRampLength + 1);
                if (mWriteCounter > lastWrap || (mWriteCounter >> kBlockShift) >= mBlockCount)
                    mWriteCounter = 0;
                double& sample =
                    BlockAt(mWriteCounter >> kBlockShift)->samples[mWriteCounter & kBlockMask];
                sample = (1.0 - g + g * mRecordAttenuation) * sample + g * value;
                ++mWriteCounter;
            }
        }
        mResamplePos = ResamplePosition(count) - chunk;
        mInputCarry = filtered[chunk - 1];
    }
    mEffectiveRate = playRate;
}

// ---------------------------------------------------------------- reading

double LoopChannel::StoredSample(int offset) const noexcept
{
    const int blockNumber = offset >> kBlockShift;
    if (offset < 0 || blockNumber >= mBlockCount)
        return 0.0;
    return BlockAt(blockNumber)->samples[offset & kBlockMask];
}

int LoopChannel::SeamLength() const noexcept
{
    int length = int(mFades.fadeSamples * mFades.marginRate);
    // A margin that will not be completed (the take was cut short) limits the region.
    const int margin =
        !mFades.stopped || MarginPending() ? mFades.marginLength : mFades.marginWritten;
    if (length > margin)
        length = margin;
    // A free take still growing keeps its region: its cycle length is not known yet.
    if ((mFades.stopped || mLengthLimit > 0) && length > mCycleLength - 1)
        length = mCycleLength - 1;
    return length > 0 ? length : 0;
}

void LoopChannel::FadedPoint(int position, double& value, double& weight) const noexcept
{
    const int seam = SeamLength();
    const int material = mEndIndex - mStartIndex + 1;
    if (mStartIndex <= 0 && mEndIndex >= mCycleLength - 1)
    {
        // A whole cycle: storage offset = position; the margin follows at cycle length.
        value = StoredSample(position);
        if (position < seam)
        {
            const double g = double(position + 1) / (seam + 1);
            value = g * value + (1.0 - g) * StoredSample(mCycleLength + position);
        }
        weight = 1.0;
        return;
    }
    // Part of a cycle: fade in after the start, out over the margin after the end.
    int a = position - mStartIndex;
    if (a < 0)
        a += mCycleLength;
    const int rise = a + 1;
    const int fall = material + seam - a;
    const int edge = rise < fall ? rise : fall;
    if (edge <= 0 || a >= material + (seam < mFades.marginWritten ? seam : mFades.marginWritten))
    {
        value = weight = 0.0;
        return;
    }
    weight = edge > seam ? 1.0 : double(edge) / (seam + 1);
    value = weight * StoredSample(a);
}

void LoopChannel::ReadFaded(double position, bool backwards, double rate, double& value,
                            double& weight) const noexcept
{
    const double length = mCycleLength;
    const double p = Wrapped(position, length);
    const double t = Wrapped(backwards ? position + rate : position - rate, length);
    const int i0 = static_cast<int>(p);
    const int i1 = static_cast<int>(t);
    const double frac = t - i1;
    double v0, w0, v1, w1;
    FadedPoint(i0, v0, w0);
    FadedPoint(i1, v1, w1);
    value = (1.0 - frac) * v0 + frac * v1;
    weight = (1.0 - frac) * w0 + frac * w1;
}

// ---------------------------------------------------------------- rendering

void LoopChannel::RenderAddFaded(double* mix, int n) noexcept
{
    const double rate = mEffectiveRate;
    const double blend = mEffectiveBlend;
    const int fade = mFades.fadeSamples;
    const int seam = SeamLength();
    const bool whole = mStartIndex <= 0 && mEndIndex >= mCycleLength - 1;
    // Below this position (whole cycle) or this far into the material (part of a cycle) a tap
    // may read a faded sample, so the plain run loop stays out.
    const double fadeZone = seam > 0 ? seam + rate + 2.0 : 0.0;
    const double zoneTop = (whole ? 0.0 : double(mStartIndex)) + fadeZone;
    if (fade == 0 || mFades.gain.value < 0.0)
        mFades.gain.value = mFades.gain.target = mGain;
    constexpr int kMaxRun = 4096;
    int k = 0;
    while (k < n)
    {
        const bool backwards = mReverse;
        WrapIfPastEnd(backwards);
        if (mGain != mFades.gain.target)
            mFades.gain.MoveTo(mGain, fade);
        const bool steady =
            !mFades.gain.Moving() && !mFades.presence.Moving() && mFades.ghostLeft <= 0;
        const double p = mPlayPosition;
        const bool inZone = fadeZone > 0.0 && p >= zoneTop - fadeZone && p < zoneTop;
        if (steady && !inZone)
        {
            int limit = n - k < kMaxRun ? n - k : kMaxRun;
            if (backwards && fadeZone > 0.0 && p >= zoneTop)
            {
                const double toZone = (p - zoneTop) / rate - 2.0;
                if (toZone < limit)
                    limit = toZone > 0.0 ? int(toZone) : 0;
            }
            const int run = limit > 0 ? RunLength(backwards, rate, limit) : 0;
            if (run > 0)
            {
                const double present = mFades.presence.value;
                const double gain = present > 0.0 ? mFades.gain.value : 0.0;
                RenderRun(mix + k, run, backwards, rate, gain, present > 0.0 ? blend : 1.0);
                k += run;
                continue;
            }
        }
        double value;
        double weight;
        ReadFaded(p, backwards, rate, value, weight);
        if (mFades.ghostLeft > 0)
        {
            const double x = 1.0 - double(mFades.ghostLeft) / (fade + 1);
            double ghostValue;
            double ghostWeight;
            ReadFaded(mFades.ghostPosition, mFades.ghostReverse, mFades.ghostRate, ghostValue,
                      ghostWeight);
            value = x * value + (1.0 - x) * ghostValue;
            weight = x * weight + (1.0 - x) * ghostWeight;
            const double step = mFades.ghostReverse ? -mFades.ghostRate : mFades.ghostRate;
            mFades.ghostPosition = Wrapped(mFades.ghostPosition + step, mCycleLength);
            --mFades.ghostLeft;
        }
        const double present = mFades.presence.value * weight;
        mix[k] = value * mFades.gain.value * mFades.presence.value +
                 (1.0 - present * (1.0 - blend)) * mix[k];
        mPlayPosition = backwards ? p - rate : p + rate;
        mFades.gain.Advance();
        mFades.presence.Advance();
        ++k;
    }
    UpdateDisplayPosition();
    PrefetchAhead(n);
}

} // namespace sovel
