// The host's grid as the quantizer reads it: what makes a usable grid, where beats and bars
// fall for other signatures, and boundaries at the very start of a block.
#include "core/HostGrid.h"
#include "plugin/ITransportInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// 120 BPM at 48 kHz: 24000 samples to the quarter note.
ITransportInfo Playing(double ppq, int numerator = 4, int denominator = 4)
{
    ITransportInfo info;
    info.mPlaying = true;
    info.mMusicalTime = true;
    info.mTempo = 120.0;
    info.mPpqPosition = ppq;
    info.mSamplePosition = ppq * 24000.0;
    info.mNumerator = numerator;
    info.mDenominator = denominator;
    const double bar = numerator * 4.0 / denominator;
    info.mBarStart = std::floor(ppq / bar) * bar;
    return info;
}

TEST(HostGrid, UnusableTimeInformationGivesNoGrid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ITransportInfo stopped = Playing(1.0);
    stopped.mPlaying = false;
    ITransportInfo noBars = Playing(1.0);
    noBars.mMusicalTime = false;
    ITransportInfo noTempo = Playing(1.0);
    noTempo.mTempo = 0.0;
    ITransportInfo badPpq = Playing(1.0);
    badPpq.mPpqPosition = nan;
    ITransportInfo badSignature = Playing(1.0, 0, 4);
    for (const ITransportInfo& info : {stopped, noBars, noTempo, badPpq, badSignature})
    {
        EXPECT_FALSE(HostGrid::FromTransport(info, 48000.0).valid);
    }
    EXPECT_FALSE(HostGrid::FromTransport(Playing(1.0), 0.0).valid) << "no sample rate";
    EXPECT_TRUE(HostGrid::FromTransport(Playing(1.0), 48000.0).valid);
}

struct BoundaryCase
{
    const char* name;
    double ppq;
    int numerator;
    int denominator;
    GridUnit unit;
    int frames;
    int offset; // -1: not in this block
    int beat;   // beat of the bar at the block's start
};

class HostGridBoundary : public ::testing::TestWithParam<BoundaryCase>
{
};

TEST_P(HostGridBoundary, FallsOnTheFirstSampleAtOrAfterIt)
{
    const BoundaryCase& c = GetParam();
    const HostGrid grid =
        HostGrid::FromTransport(Playing(c.ppq, c.numerator, c.denominator), 48000.0);
    ASSERT_TRUE(grid.valid);
    EXPECT_EQ(grid.BoundaryOffsetIn(c.unit, c.frames), c.offset) << c.name;
    EXPECT_EQ(grid.BeatInBar(), c.beat) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Core, HostGridBoundary,
    ::testing::Values(
        // A boundary exactly on the block's first sample is in this block, at 0.
        BoundaryCase{"on_the_first_sample", 4.0, 4, 4, GridUnit::kBar, 64, 0, 1},
        BoundaryCase{"beat_mid_block", 1.0 - 100.0 / 24000.0, 4, 4, GridUnit::kBeat, 512, 100, 1},
        BoundaryCase{"bar_beyond_the_block", 1.0, 4, 4, GridUnit::kBar, 512, -1, 2},
        // 6/8: a beat is an eighth note (12000 samples), a bar three quarters.
        BoundaryCase{"six_eight_beat", 3.25, 6, 8, GridUnit::kBeat, 12000, 6000, 1},
        BoundaryCase{"six_eight_bar", 5.75, 6, 8, GridUnit::kBar, 8192, 6000, 6},
        // 3/4 bars after an odd start: bar lines at 0, 3, 6 quarters.
        BoundaryCase{"three_four_bar", 2.5, 3, 4, GridUnit::kBar, 16384, 12000, 3}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(HostGrid, ABarStartOutsideTheBarIsReplacedByTheCountedOne)
{
    ITransportInfo info = Playing(9.0);
    info.mBarStart = 12.0; // ahead of the position: not the bar it is in
    const HostGrid grid = HostGrid::FromTransport(info, 48000.0);
    EXPECT_DOUBLE_EQ(grid.barStart, 8.0);
    EXPECT_EQ(grid.BeatInBar(), 2);
}
} // namespace
