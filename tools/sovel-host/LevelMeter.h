// Peak and RMS of everything a channel (or a group of channels) has carried.
#pragma once

#include <cstdint>

class LevelMeter
{
  public:
    void Add(const double* samples, int64_t count);
    void Merge(const LevelMeter& other);

    double Peak() const { return mPeak; }
    double Rms() const;
    // dBFS of a linear level; -inf for silence is printed as "-inf" by the callers.
    static double ToDecibels(double level);

  private:
    double mPeak = 0.0;
    double mSumOfSquares = 0.0;
    int64_t mCount = 0;
};
