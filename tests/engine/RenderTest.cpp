/*
 * Renders single LoopChannel layers and checks the output sample for sample. It covers play
 * direction, wrapping, multiplied passes, feedback decay, blend and gain. The fixture ties one
 * channel to its own SampleBlockPool before LoadSamples fills it. Parameterised suites drive
 * extreme positions, rates and phases through RenderAdd and check that output stays bounded and
 * finite. They also check that the block render path matches the per-sample reference bit for bit.
 * A last check covers the guard that flushes denormals.
 */
#include "EngineTestHelpers.h"

#include "engine/DenormalGuard.h"

#include <cmath>
#include <limits>

namespace sovel
{
namespace
{

using test::LoadSamples;
using test::Render;
using test::SameBits;
using test::Staircase;

struct RenderFixture : ::testing::Test
{
    SampleBlockPool pool;
    LoopChannel c;
    // A channel must be given a pool before LoadSamples can give it blocks.
    RenderFixture() { c.SetPool(&pool); }
};

using RenderPositions = RenderFixture;

TEST_F(RenderPositions, ForwardWrapsAndDecaysOnlyAtTheEndOfAMultipliedPass)
{
    LoadSamples(c, Staircase(4, 1.0)); // 1 2 3 4 so that decay shows
    c.SetMultiplyCount(2);
    c.SetFeedback(0.5);
    // With a multiply count of 2 the first two passes play at full gain. Only then does feedback
    // 0.5 scale the third pass, so 1 2 3 4 becomes 0.5 1 1.5 2.
    const std::vector<double> expected{1, 2, 3, 4, 1, 2, 3, 4, 0.5, 1, 1.5, 2};
    EXPECT_TRUE(SameBits(Render(c, 12), expected));
    EXPECT_EQ(c.Decay(), 0.5);
}

TEST_F(RenderPositions, ReverseRunsDownAndWrapsToTheWindowEnd)
{
    LoadSamples(c, Staircase(4));
    c.SetDirection(kDirectionReverse);
    // Reverse play starts at 0, then wraps to the window end 3 and counts down.
    EXPECT_TRUE(SameBits(Render(c, 9), {0, 3, 2, 1, 0, 3, 2, 1, 0}));
}

TEST_F(RenderPositions, PingPongReflectsAtBothEnds)
{
    LoadSamples(c, Staircase(4));
    c.SetDirection(kDirectionPingPong);
    // At each reflection the reflecting sample still steps the old way once.
    EXPECT_TRUE(SameBits(Render(c, 14), {0, 1, 2, 3, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3}));
}

TEST_F(RenderPositions, DisplayPositionCountsWholeMultipliedPass)
{
    LoadSamples(c, Staircase(100));
    c.SetMultiplyCount(3);
    Render(c, 150);
    // The loop is 100 long, so a multiplied pass is 300. After 150 samples the display reads 150
    // into that pass, while one whole cycle has passed.
    EXPECT_DOUBLE_EQ(c.DisplayPosition(), 150.0);
    EXPECT_EQ(c.CycleCounter(), 1);
}

TEST_F(RenderPositions, EmptyChannelRendersNothingAndDoesNotMove)
{
    std::vector<double> mix(8, 0.25);
    c.RenderAdd(mix.data(), 8);
    // The mix is left as it was, so nothing was added.
    EXPECT_EQ(mix[7], 0.25);
    EXPECT_EQ(c.PlayPosition(), 0.0);
}

using RenderGain = RenderFixture;

TEST_F(RenderGain, BlendScalesOlderMixOnlyWhereThisLayerHasMaterial)
{
    // A partial take: positions 2..3 of a cycle of 6 hold material.
    c.StartSynchronised(6, 2.0 / 6.0);
    LoadSamples(c, {1.0, 1.0});
    c.SetBlend(0.0);
    c.SetPlayPosition(0.0);
    std::vector<double> mix(6, 10.0);
    c.RenderAdd(mix.data(), 6);
    // Either tap readable silences the old mix: position 4 still sees 3 with its trailing tap.
    EXPECT_TRUE(SameBits(mix, {10, 10, 1, 1, 0, 10}));
}

TEST_F(RenderGain, FeedbackAboveOneGrowsUntilClampedThenDecayResets)
{
    LoadSamples(c, std::vector<double>(10, 1.0));
    c.SetFeedback(1.5);
    const std::vector<double> out = Render(c, 40);
    EXPECT_EQ(out[9], 1.0);
    EXPECT_EQ(out[10], 1.5);
    // 1.5 x 1.5 = 2.25 is clamped to 2.0, and the decay starts again from 1.
    EXPECT_EQ(out[20], 2.0); // 2.25 clamped, decay back to 1
    EXPECT_EQ(out[30], 1.5); // and growing again from there
    EXPECT_EQ(c.Decay(), 1.5);
}

TEST_F(RenderGain, SilentLayerWithGrowingFeedbackNeverTurnsNaN)
{
    LoadSamples(c, std::vector<double>(1, 1.0));
    c.SetFeedback(1e6);
    c.SetTrackLevel(0.0);
    Render(c, 5000);
    // At level 0 the gain keeps being multiplied by 1e6 for 5000 samples, and the test requires it
    // to stay finite.
    EXPECT_TRUE(std::isfinite(c.Gain()));
    c.SetTrackLevel(1.0);
    const std::vector<double> out = Render(c, 4);
    for (double v : out)
        EXPECT_TRUE(std::isfinite(v));
    // Once the level is back, the output stays within the clamp.
    EXPECT_LE(std::fabs(out[3]), 2.0);
}

// A layer with extreme positions, rates and phases: every read stays inside its blocks (run
// under ASan) and every wrap ends.
struct ExtremeCase
{
    const char* name;
    int length;
    double position;
    double rate;
    int direction;
    double phase;
};

class RenderExtremes : public ::testing::TestWithParam<ExtremeCase>
{
};

TEST_P(RenderExtremes, StaysInsideTheLayerAndTerminates)
{
    const ExtremeCase e = GetParam();
    SampleBlockPool pool;
    LoopChannel c;
    c.SetPool(&pool);
    LoadSamples(c, std::vector<double>(size_t(e.length), 1.0));
    c.SetDirection(e.direction);
    c.SetRate(e.rate);
    c.SetTrackRate(e.rate);
    c.SetPlayPosition(e.position);
    c.SetPhase(e.phase);
    std::vector<double> mix(4096, 0.0);
    c.RenderAdd(mix.data(), 4096);
    for (double v : mix)
        ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 4.0) << e.name;
    EXPECT_TRUE(std::isfinite(c.PlayPosition())) << e.name;
    // The bounds allow up to two lengths plus 32 samples either side of 0.
    EXPECT_GE(c.PlayPosition(), -2.0 * e.length - 32) << e.name;
    EXPECT_LE(c.PlayPosition(), 2.0 * e.length + 32) << e.name;
}

constexpr double kHuge = 1e30;
INSTANTIATE_TEST_SUITE_P(
    Layer, RenderExtremes,
    ::testing::Values(ExtremeCase{"one sample forward", 1, 0.0, 16.0, 0, 0.0},
                      ExtremeCase{"one sample ping-pong", 1, 0.0, 16.0, 2, 0.0},
                      ExtremeCase{"one sample reverse", 1, 0.0, 16.0, 1, 0.5},
                      ExtremeCase{"two samples ping-pong slow", 2, 1.0, 1e-9, 2, 0.0},
                      ExtremeCase{"huge position forward", 100, kHuge, 1.0, 0, 0.0},
                      ExtremeCase{"huge negative position reverse", 100, -kHuge, 1.0, 1, 0.0},
                      ExtremeCase{"huge position ping-pong", 100, kHuge, 8.0, 2, 0.0},
                      ExtremeCase{"huge negative ping-pong", 100, -kHuge, 8.0, 2, 0.0},
                      ExtremeCase{"fast over block edge", 5000, 2040.0, 16.0, 2, 0.99},
                      ExtremeCase{"phase far negative", 3000, 10.0, 0.73, 1, -kHuge},
                      ExtremeCase{"rate beyond range", 3000, 2999.5, 1e300, 0, 0.0}));

// The block path against the plain per-sample reading of the same algorithm.
struct FastCase
{
    double rate;
    int direction;
    double phase;
    int offset; // frames rendered before the compared block
};

class RenderFastPath : public ::testing::TestWithParam<FastCase>
{
};

TEST_P(RenderFastPath, IsBitIdenticalToTheReference)
{
    const FastCase f = GetParam();
    SampleBlockPool pool;
    LoopChannel fast, reference;
    const std::vector<double> material = Staircase(5000, 0.125);
    for (LoopChannel* c : {&fast, &reference})
    {
        c->SetPool(&pool);
        LoadSamples(*c, material);
        c->SetMultiplyCount(2);
        c->SetFeedback(0.9);
        c->SetRate(f.rate);
        c->SetDirection(f.direction);
        c->SetPhase(f.phase);
        // The reference channel is advanced by the per-sample path, so both channels reach the
        // compared blocks in the same state.
        Render(*c, f.offset, c == &reference);
    }
    // Block sizes of 1, 7, 64 and 4096 cross the 2048-sample block edges at different offsets.
    for (int block : {1, 7, 64, 4096})
    {
        EXPECT_TRUE(SameBits(Render(fast, block), Render(reference, block, true)))
            << "rate " << f.rate << " dir " << f.direction << " block " << block;
    }
    EXPECT_EQ(fast.PlayPosition(), reference.PlayPosition());
    EXPECT_EQ(fast.Gain(), reference.Gain());
}

INSTANTIATE_TEST_SUITE_P(Layer, RenderFastPath,
                         ::testing::Values(FastCase{1.0, 0, 0.0, 0}, FastCase{1.0, 1, 0.3, 3},
                                           FastCase{0.73, 0, 0.1, 11}, FastCase{0.73, 1, 0.9, 2047},
                                           FastCase{1.37, 2, 0.5, 4999},
                                           FastCase{2.0, 2, 0.0, 12345}, FastCase{0.5, 2, 0.77, 7},
                                           FastCase{16.0, 0, 0.0, 1}));

TEST(DenormalGuard, FlushesDenormalsAndRestoresTheCallersMode)
{
    // Reads the SSE control and status register before the guard is made, so the test can check
    // that it is restored.
    const unsigned before = _mm_getcsr();
    volatile double tiny = std::numeric_limits<double>::min();
    {
        const DenormalGuard guard;
        volatile double half = tiny / 2.0;
        // The smallest normal double halved would be a denormal, and under the guard it is flushed
        // to zero.
        EXPECT_EQ(half, 0.0);
    }
    EXPECT_EQ(_mm_getcsr(), before);
    volatile double half = tiny / 2.0;
    // Once the guard is gone, halving gives a denormal again.
    EXPECT_GT(half, 0.0);
}

} // namespace
} // namespace sovel
