#pragma once

namespace sovel
{

// Fourth-order Butterworth low-pass (two biquad sections, bilinear transform with
// pre-warping) that band-limits the input before a recording resamples it. A channel runs two
// of them in series. Designing keeps the states, so a rate change mid-take does not click.
class InputFilter
{
  public:
    InputFilter() noexcept { Design(44100.0, 1.0); }

    // Cutoff 0.45 x fs, scaled by the rate when the rate is below 1 (fewer samples are stored
    // per input sample), clamped to 0.01..0.45 x fs.
    void Design(double sampleRate, double effectiveRate) noexcept;
    void Reset() noexcept { mW1 = mW2 = mU1 = mU2 = 0.0; }

    double Process(double x) noexcept
    {
        // The older state is subtracted first so that only one multiply and one subtract
        // stand on each section's sample-to-sample dependency chain.
        const double w = (x * mGain - mA2 * mW2) - mA1 * mW1;
        const double y1 = w + 2.0 * mW1 + mW2;
        mW2 = mW1;
        mW1 = w;
        const double u = (y1 - mB2 * mU2) - mB1 * mU1;
        const double y = u + 2.0 * mU1 + mU2;
        mU2 = mU1;
        mU1 = u;
        return y;
    }

    double CutoffHz() const noexcept { return mCutoff; }

  private:
    double mA1 = 0.0, mA2 = 0.0, mB1 = 0.0, mB2 = 0.0, mGain = 1.0;
    double mW1 = 0.0, mW2 = 0.0, mU1 = 0.0, mU2 = 0.0;
    double mCutoff = 0.0;
};

} // namespace sovel
