/*
 * Accumulates the peak magnitude, the sum of squares and the sample count. Rms is the square root
 * of the mean square, and Merge combines meters so that groups of channels read as one.
 */
#include "LevelMeter.h"

#include <cmath>
#include <limits>

void LevelMeter::Add(const double* samples, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
    {
        const double magnitude = std::fabs(samples[i]);
        mPeak = magnitude > mPeak ? magnitude : mPeak;
        mSumOfSquares += samples[i] * samples[i];
    }
    mCount += count;
}

void LevelMeter::Merge(const LevelMeter& other)
{
    mPeak = other.mPeak > mPeak ? other.mPeak : mPeak;
    mSumOfSquares += other.mSumOfSquares;
    mCount += other.mCount;
}

double LevelMeter::Rms() const
{
    return mCount > 0 ? std::sqrt(mSumOfSquares / static_cast<double>(mCount)) : 0.0;
}

double LevelMeter::ToDecibels(double level)
{
    // Example: a level of 0.5 gives 20 * log10(0.5), about -6.02. A level of zero or below gives
    // negative infinity.
    return level > 0.0 ? 20.0 * std::log10(level) : -std::numeric_limits<double>::infinity();
}
