/*
 * Computes the coefficients of the two low-pass sections that InputFilter::Process runs in series.
 * Design touches only the coefficients and the cutoff, never the section states.
 */
#include "engine/InputFilter.h"

#include <cmath>

namespace sovel
{

namespace
{
// Pi as the single-precision constant the filter was always designed with.
constexpr double kPi = static_cast<double>(3.14159265358979323846f);
// Pole factors 2 sin(pi/8) and 2 sin(3 pi/8) of the two Butterworth sections.
constexpr double kSection1Damping = 0.765367;
constexpr double kSection2Damping = 1.847759;
constexpr double kLowestCutoff = 0.01;
constexpr double kHighestCutoff = 0.45;
} // namespace

void InputFilter::Design(double sampleRate, double effectiveRate) noexcept
{
    // A non-positive, NaN or infinite sample rate keeps the previous design.
    if (!(sampleRate > 0.0) || !std::isfinite(sampleRate))
        return;
    const double fs = sampleRate;
    const double low = kLowestCutoff * fs;
    const double high = kHighestCutoff * fs;
    double fc = high;
    // For example, at 48000 Hz a rate of 0.5 gives 21600 × 0.5 = 10800 Hz, while a rate of 0.01
    // gives 216 Hz, which is raised to the 480 Hz floor. Rates above 1, or of 0 and below, keep
    // 21600 Hz.
    if (effectiveRate <= 1.0 && effectiveRate > 0.0)
        fc *= effectiveRate;
    fc = fc < low ? low : (fc > high ? high : fc);
    mCutoff = fc;

    const double wa = std::tan(fc * kPi / fs) * 2.0 * fs;
    const double d = 1.0 / (wa * wa);
    const double e = 2.0 - d * 8.0 * fs * fs;
    const double k = 2.0 * fs / wa;
    const double denominator = d * 4.0 * fs * fs + 1.0;

    const double f1 = k * kSection1Damping;
    const double g = 1.0 / (f1 + denominator);
    mA1 = e * g;
    mA2 = (denominator - f1) * g;

    const double f2 = k * kSection2Damping;
    const double h = 1.0 / (f2 + denominator);
    mB1 = e * h;
    mB2 = (denominator - f2) * h;
    // Both sections share e and the denominator and differ only in their damping terms. Their two
    // input scalings are folded into one gain, which is applied before the first section.
    mGain = g * h;
}

} // namespace sovel
