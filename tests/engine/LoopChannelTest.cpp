/*
 * Unit tests for LoopChannel and StereoLoop: block storage drawn from a SampleBlockPool, sample
 * addressing, display sampling, phase wrapping, level and rate clamping, pan law and direction
 * defaults. Samples are loaded as a Staircase, so each value equals its index and positions can be
 * read straight off the values.
 */
#include "EngineTestHelpers.h"

#include "engine/LoopChannel.h"
#include "engine/StereoLoop.h"

#include <cmath>
#include <limits>

namespace sovel
{
namespace
{

using test::LoadSamples;
using test::Staircase;

TEST(LoopChannelStorage, CapacityGrowsByWholeBlocksFromThePool)
{
    SampleBlockPool pool;
    {
        LoopChannel c;
        c.SetPool(&pool);
        // Capacity comes in 2048-sample blocks: 1 or 2048 samples take one block, 2049 take two,
        // so 4096.
        c.EnsureCapacity(1);
        EXPECT_EQ(c.Capacity(), 2048);
        c.EnsureCapacity(2048);
        EXPECT_EQ(c.BlockCount(), 1);
        c.EnsureCapacity(2049);
        EXPECT_EQ(c.Capacity(), 4096);
        // ClearChannel keeps one zeroed block and returns the other to the pool. The destructor
        // returns the last.
        c.ClearChannel();
        EXPECT_EQ(c.BlockCount(), 1);
        EXPECT_EQ(c.MultiplyCount(), 1);
        for (double s : c.Block(0)->samples)
            ASSERT_EQ(s, 0.0);
        EXPECT_EQ(pool.FreeBlocks(), 1); // one of the two went back on ClearChannel
    }
    EXPECT_EQ(pool.FreeBlocks(), 2); // and the other when the channel went
}

TEST(LoopChannelStorage, ReusedBlocksAreZeroed)
{
    SampleBlockPool pool;
    {
        LoopChannel dirty;
        dirty.SetPool(&pool);
        // The dirty channel's block goes back when it leaves scope. A total of 1 shows c reused
        // it, and sample 5 reading 0 shows it was zeroed.
        LoadSamples(dirty, std::vector<double>(100, 7.0));
    }
    LoopChannel c;
    c.SetPool(&pool);
    c.EnsureCapacity(1);
    EXPECT_EQ(pool.TotalBlocks(), 1);
    EXPECT_EQ(c.Block(0)->samples[5], 0.0);
}

TEST(LoopChannelStorage, AddressingFollowsStartIndexAndSilencesOutsideReadableRange)
{
    SampleBlockPool pool;
    LoopChannel c;
    c.SetPool(&pool);
    LoadSamples(c, Staircase(5000));
    bool readable = false;
    // 2048 is the first sample of the second block, so addressing is checked across a block
    // boundary.
    EXPECT_EQ(c.SampleAt(2048, readable), 2048.0);
    EXPECT_TRUE(readable);
    EXPECT_EQ(c.SampleAt(4999, readable), 4999.0);
    // Positions before the start, at the length, and at the int extremes all read silence and
    // clear the readable flag.
    for (int position :
         {-1, 5000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
    {
        EXPECT_EQ(c.SampleAt(position, readable), 0.0) << position;
        EXPECT_FALSE(readable) << position;
    }
}

TEST(LoopChannelStorage, DisplaySpreadsOverOneCycleAndEmptyChannelWritesNothing)
{
    SampleBlockPool pool;
    LoopChannel c;
    c.SetPool(&pool);
    double out[4] = {-1, -1, -1, -1};
    // An empty channel leaves the output untouched.
    c.SampleForDisplay(out, 4);
    EXPECT_EQ(out[0], -1.0);
    LoadSamples(c, Staircase(100));
    // 100 samples spread over 4 slots read every 25th: 0, 25, 50, 75.
    c.SampleForDisplay(out, 4);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 25.0);
    EXPECT_EQ(out[3], 75.0);
}

struct PhaseCase
{
    double phase;
    double trackPhase;
    double effective;
};

class LoopChannelPhase : public ::testing::TestWithParam<PhaseCase>
{
};

TEST_P(LoopChannelPhase, WrapsIntoZeroToOneForAnyValue)
{
    const PhaseCase p = GetParam();
    LoopChannel c;
    c.SetTrackPhase(p.trackPhase);
    c.SetPhase(p.phase);
    EXPECT_NEAR(c.EffectivePhase(), p.effective, 1e-12) << p.phase << " + " << p.trackPhase;
}

// The sum of phase and track phase wraps into [0,1], and a sum of exactly 1 stays 1. A NaN or
// infinite phase counts as 0, so infinity plus 0.25 gives 0.25.
INSTANTIATE_TEST_SUITE_P(
    Channel, LoopChannelPhase,
    ::testing::Values(PhaseCase{1.0, 0.0, 1.0}, PhaseCase{1.25, 0.0, 0.25},
                      PhaseCase{-0.25, 0.0, 0.75}, PhaseCase{0.75, 0.5, 0.25},
                      PhaseCase{7.5, 0.0, 0.5}, PhaseCase{-1e30, 0.0, 0.0},
                      PhaseCase{1e300, 1e300, 0.0},
                      PhaseCase{std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0},
                      PhaseCase{std::numeric_limits<double>::infinity(), 0.25, 0.25}));

TEST(LoopChannelPhase, PhaseChangeMovesThePlayHeadByTheSameFraction)
{
    SampleBlockPool pool;
    LoopChannel c;
    c.SetPool(&pool);
    LoadSamples(c, Staircase(1000));
    c.SetPlayPosition(100.0);
    c.SetPhase(0.25);
    // A phase change moves the head by the difference times the length: 0.25 × 1000 takes 100 to
    // 350, and back to 0 returns it to 100.
    EXPECT_DOUBLE_EQ(c.PlayPosition(), 350.0);
    c.SetPhase(0.0);
    EXPECT_DOUBLE_EQ(c.PlayPosition(), 100.0);
    c.SetPhase(0.95);
    EXPECT_DOUBLE_EQ(c.PlayPosition(), 50.0); // 100 + 950, one cycle back
    c.RestoreDefaults();
    EXPECT_DOUBLE_EQ(c.PlayPosition(), 0.0);
}

TEST(LoopChannelGain, ClampsToTwoAndZeroAndIgnoresNonFiniteValues)
{
    LoopChannel c;
    c.SetLevel(3.0);
    // Level 3 clamps to 2. Gain is level times track level: 0.5 × 0.5 = 0.25.
    EXPECT_EQ(c.Gain(), 2.0);
    EXPECT_EQ(c.Decay(), 1.0);
    c.SetLevel(0.5);
    c.SetTrackLevel(0.5);
    EXPECT_EQ(c.Gain(), 0.25);
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()})
    {
        // Non-finite values are ignored by every setter, so the earlier values stay: rate,
        // feedback and blend 1, and sample rate 44100.
        c.SetLevel(bad);
        c.SetTrackLevel(bad);
        c.SetFeedback(bad);
        c.SetTrackFeedback(bad);
        c.SetRate(bad);
        c.SetTrackRate(bad);
        c.SetBlend(bad);
        c.SetPanGain(bad);
        c.SetRecordAttenuation(bad);
        c.SetSampleRate(bad);
    }
    EXPECT_EQ(c.Gain(), 0.25);
    EXPECT_EQ(c.EffectiveRate(), 1.0);
    EXPECT_EQ(c.EffectiveFeedback(), 1.0);
    EXPECT_EQ(c.EffectiveBlend(), 1.0);
    EXPECT_EQ(c.SampleRate(), 44100.0);
    c.SetRate(1e9);
    c.SetTrackRate(1e9);
    // Even 1e9 × 1e9 is capped at kMaxRate. With the track rate still at 1e9, a zero channel rate
    // gives kMaxRate * kMinRate.
    EXPECT_EQ(c.EffectiveRate(), LoopChannel::kMaxRate);
    c.SetRate(0.0);
    EXPECT_EQ(c.EffectiveRate(), LoopChannel::kMaxRate * LoopChannel::kMinRate);
}

TEST(StereoLoopPan, EqualSumLawClampedToTheEnds)
{
    StereoLoop layer;
    EXPECT_EQ(layer.Left().PanGain(), 1.0); // until a pan is first applied
    layer.SetTrackPan(0.5);
    // Pans follow an equal-sum law: the two gains always add to 1, so a centred 0.5 gives half to
    // each side. At the clamped end of 1, all gain goes right.
    EXPECT_NEAR(layer.Left().PanGain(), 0.5, 1e-15);
    EXPECT_NEAR(layer.Right().PanGain(), 0.5, 1e-15);
    layer.SetPan(1.0);
    layer.SetTrackPan(1.0);
    EXPECT_EQ(layer.EffectivePan(), 1.0);
    EXPECT_NEAR(layer.Left().PanGain(), 0.0, 1e-15);
    EXPECT_NEAR(layer.Right().PanGain(), 1.0, 1e-15);
    layer.SetTrackPan(0.3);
    EXPECT_NEAR(layer.Left().PanGain() + layer.Right().PanGain(), 1.0, 1e-15);
}

TEST(StereoLoopDirection, RecordDirectionBecomesTheDefault)
{
    StereoLoop layer;
    // The record direction is applied at once and is also what RestoreDefaults returns to. An
    // out-of-range direction such as 7 leaves the current one unchanged.
    layer.SetRecordDirection(kDirectionPingPong);
    EXPECT_TRUE(layer.Left().PingPong());
    EXPECT_FALSE(layer.Left().Reverse());
    layer.SetDirection(kDirectionReverse);
    EXPECT_TRUE(layer.Right().Reverse());
    layer.SetDirection(7); // ignored
    EXPECT_EQ(layer.Right().Direction(), kDirectionReverse);
    layer.RestoreDefaults();
    EXPECT_EQ(layer.Left().Direction(), kDirectionPingPong);
}

} // namespace
} // namespace sovel
