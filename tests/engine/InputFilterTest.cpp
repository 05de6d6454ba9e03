#include "engine/InputFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sovel
{
namespace
{

constexpr double kFs = 44100.0;
constexpr double kPi = 3.14159265358979323846;

// Steady-state gain in dB of a sine at `hz` through `stages` filters in series.
double MeasuredGainDb(double rate, double hz, int stages = 1)
{
    InputFilter filters[2];
    for (InputFilter& f : filters)
        f.Design(kFs, rate);
    double in = 0.0, out = 0.0;
    for (int i = 0; i < 60000; ++i)
    {
        const double x = std::sin(2.0 * kPi * hz * i / kFs);
        double y = x;
        for (int s = 0; s < stages; ++s)
            y = filters[s].Process(y);
        if (i >= 20000)
        {
            in += x * x;
            out += y * y;
        }
    }
    return 10.0 * std::log10(out / in);
}

struct FilterCase
{
    double rate;
    double cutoffHz;
};

class InputFilterResponse : public ::testing::TestWithParam<FilterCase>
{
};

// Measured, so within a small tolerance: sine sampling and finite windows blur the figures by
// a few hundredths of a dB.
constexpr double kToleranceDb = 0.05;

TEST_P(InputFilterResponse, FlatPassBandAndThreeDbDownAtTheDesignedCutoff)
{
    const FilterCase c = GetParam();
    InputFilter f;
    f.Design(kFs, c.rate);
    EXPECT_NEAR(f.CutoffHz(), c.cutoffHz, 1e-9);
    EXPECT_NEAR(MeasuredGainDb(c.rate, 100.0), 0.0, kToleranceDb);
    EXPECT_NEAR(MeasuredGainDb(c.rate, 0.3 * c.cutoffHz), 0.0, kToleranceDb);
    EXPECT_NEAR(MeasuredGainDb(c.rate, c.cutoffHz), -3.01, kToleranceDb);
    // Two in series, as recording uses them: eighth order, 6 dB down at the cutoff.
    EXPECT_NEAR(MeasuredGainDb(c.rate, c.cutoffHz, 2), -6.02, 2 * kToleranceDb);
    EXPECT_LT(MeasuredGainDb(c.rate, std::min(2.0 * c.cutoffHz, 0.49 * kFs), 2), -20.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, InputFilterResponse,
                         ::testing::Values(FilterCase{1.0, 0.45 * kFs}, FilterCase{2.0, 0.45 * kFs},
                                           FilterCase{0.5, 0.225 * kFs},
                                           FilterCase{0.73, 0.3285 * kFs},
                                           FilterCase{0.001, 0.01 * kFs}));

} // namespace
} // namespace sovel
