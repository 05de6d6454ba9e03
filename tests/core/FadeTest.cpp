// Click-free loops through the whole plug-in: seams at every rate and direction, punches,
// switches, the layer mute, takes on muted tracks, and the bit-exact sound with fades off.
//
// The step criterion: no two neighbouring output samples differ by more than twice the largest
// step of the signal itself (the two-tap interpolation may span two of its samples) plus the
// slope a fade may add, the signal's peak-to-peak over the fade's length in samples.
#include "tests/support/LooperHost.h"

#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr double kPi = 3.14159265358979323846;
// The example: 1.0037 s, so a 220 Hz sine does not fit a whole number of periods.
constexpr int kTakeFrames = 48178;

struct Sine
{
    double hz;
    double amplitude;
    double operator()(long long t) const
    {
        return amplitude * std::sin(2.0 * kPi * hz * double(t) / kRate);
    }
    // The largest step between neighbouring samples of this sine played at `rate`.
    double Step(double rate) const { return 2.0 * amplitude * std::sin(kPi * hz * rate / kRate); }
};

double LargestStep(const std::vector<double>& y, size_t& where)
{
    double largest = 0.0;
    for (size_t k = 1; k < y.size(); ++k)
    {
        const double step = std::abs(y[k] - y[k - 1]);
        if (step > largest)
        {
            largest = step;
            where = k;
        }
    }
    return largest;
}

double FadeSlope(double peakToPeak, double fadeMs)
{
    return peakToPeak / (fadeMs * 0.001 * kRate);
}

// The rate parameter's value for a speed factor (2v above the middle, v + 0.5 below).
double RateValue(double factor)
{
    return factor >= 1.0 ? factor / 2.0 : factor - 0.5;
}

class Fades : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_NE(mLooper.Effect(), nullptr);
        mLooper.Set(kDry, 0.0); // only the loops reach the output
        mLooper.Set(kRecLength, 1);
        mLooper.Set(kPlay, 1);
        Run(100000, [](long long) { return 0.0; }); // the output level settles after the start
    }

    // Runs `frames` with the input following `signal` (both channels).
    template <typename Signal> void Run(int frames, const Signal& signal)
    {
        mLooper.Run(frames, kBlock, [&signal](long long t, int) { return signal(t); });
    }
    template <typename Signal> void Take(int frames, const Signal& signal, int button = kRecord)
    {
        mLooper.Set(button, 1.0);
        Run(frames, signal);
        mLooper.Set(button, 0.0);
    }
    const std::vector<double>& Output() const { return mLooper.Collected(0); }
    // The output in the middle of every loop, away from the take starts' filter transients.
    double Settled()
    {
        mLooper.Set(kRewind, 1);
        mLooper.Set(kRewind, 0);
        Run(3000, [](long long) { return 0.0; });
        return LastOutput();
    }
    double LastOutput() const { return Output().back(); }

    StubHost mHost;
    LooperHost mLooper{mHost, kRate, kBlock};
};

// ---------------------------------------------------------------- seams

struct SeamCase
{
    double rate;
    int direction; // 0 Fwd, 1 Rev, 2 Fwd <> Rev
    double fadeMs;
};

std::ostream& operator<<(std::ostream& out, const SeamCase& c)
{
    return out << "rate " << c.rate << " dir " << c.direction << " fade " << c.fadeMs << " ms";
}

class SeamSteps : public Fades, public ::testing::WithParamInterface<SeamCase>
{
};

TEST_P(SeamSteps, LoopWrapsWithoutAStep)
{
    const SeamCase& c = GetParam();
    const Sine sine{220.0, 0.5};
    mLooper.Set(kSeamFade, c.fadeMs);
    Run(1000, sine);
    mLooper.ClearCollected();
    Take(kTakeFrames, sine);
    Run(kBlock, sine); // the stop's margin is taken at the recorded rate
    mLooper.Set(kTrackRateFirst, RateValue(c.rate));
    mLooper.Set(kTrackDirFirst, c.direction);
    Run(static_cast<int>(2.5 * kTakeFrames / c.rate), sine); // two seams or reflections at least

    size_t where = 0;
    const double step = LargestStep(Output(), where);
    // The take is monitored at rate 1 before the rate changes.
    const double bound = 2.0 * sine.Step(std::max(c.rate, 1.0)) + FadeSlope(1.0, c.fadeMs);
    EXPECT_LE(step, bound) << "at output sample " << where << " of " << Output().size();
}

std::vector<SeamCase> AllSeamCases()
{
    std::vector<SeamCase> cases;
    for (double rate : {0.5, 0.73, 1.0, 2.0})
        for (int direction : {0, 1, 2})
            for (double fadeMs : {1.0, 3.0, 20.0})
                cases.push_back({rate, direction, fadeMs});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fades, SeamSteps, ::testing::ValuesIn(AllSeamCases()));

TEST_F(Fades, WithoutFadesTheSeamSteps)
{
    // The fixture that proves the table can fail: the same loop with fades off clicks.
    const Sine sine{220.0, 0.5};
    mLooper.Set(kSeamFade, 0.0);
    Run(1000, sine);
    Take(kTakeFrames, sine);
    mLooper.ClearCollected();
    Run(2 * kTakeFrames, sine);
    size_t where = 0;
    EXPECT_GT(LargestStep(Output(), where), 2.0 * sine.Step(1.0) + FadeSlope(1.0, 20.0));
}

TEST_F(Fades, MultipliedAndFedBackLoopsKeepTheirSeamsSmooth)
{
    const Sine sine{220.0, 0.5};
    mLooper.Set(kSeamFade, 3.0);
    Run(1000, sine);
    Take(kTakeFrames, sine);
    mLooper.Set(kMultiply, 1);
    mLooper.Set(kMultiply, 0);
    mLooper.Set(kTrackFeedbackFirst, -6.0); // the gain halves at every pass
    mLooper.ClearCollected();
    Run(5 * kTakeFrames, sine);
    size_t where = 0;
    EXPECT_LE(LargestStep(Output(), where), 2.0 * sine.Step(1.0) + FadeSlope(1.0, 3.0))
        << "at " << where;
    EXPECT_EQ(mLooper.Plug().TrackAt(0).Layer(0)->Left().MultiplyCount(), 2);
    EXPECT_LT(std::abs(LastOutput()), 0.5 * 0.5) << "feedback still decays the loop";
}

// ---------------------------------------------------------------- punches

enum class Punch
{
    OverdubPart,   // starts and stops inside the loop
    ReplacePart,   // the same as a replace: the layer below fades out and back in
    OverdubPasses, // runs on over its own first pass, then stops inside it
    ReplacePasses,
};

struct PunchCase
{
    Punch punch;
    double fadeMs;
};

std::ostream& operator<<(std::ostream& out, const PunchCase& c)
{
    return out << "punch " << int(c.punch) << " fade " << c.fadeMs << " ms";
}

class PunchSteps : public Fades, public ::testing::WithParamInterface<PunchCase>
{
};

TEST_P(PunchSteps, PunchInAndOutWithoutAStep)
{
    const PunchCase& c = GetParam();
    const Sine base{220.0, 0.4};
    const Sine other{330.0, 0.4};
    const bool replace = c.punch == Punch::ReplacePart || c.punch == Punch::ReplacePasses;
    const bool passes = c.punch == Punch::OverdubPasses || c.punch == Punch::ReplacePasses;
    mLooper.Set(kSeamFade, c.fadeMs);
    Take(kTakeFrames, base);
    Run(kTakeFrames / 3, base);
    mLooper.Set(kRecLength, 0); // "Match Track": the take lines up with the loop
    mLooper.ClearCollected();
    Take(passes ? kTakeFrames * 13 / 10 : kTakeFrames / 3, other, replace ? kReplace : kRecord);
    Run(2 * kTakeFrames, other);

    size_t where = 0;
    const double bound = 2.0 * (base.Step(1.0) + other.Step(1.0)) + FadeSlope(2.0 * 0.8, c.fadeMs);
    EXPECT_LE(LargestStep(Output(), where), bound) << "at output sample " << where;
    EXPECT_EQ(mLooper.Plug().TrackAt(0).ActiveLayers(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Fades, PunchSteps,
    ::testing::Values(PunchCase{Punch::OverdubPart, 3.0}, PunchCase{Punch::ReplacePart, 3.0},
                      PunchCase{Punch::OverdubPasses, 3.0}, PunchCase{Punch::ReplacePasses, 3.0},
                      PunchCase{Punch::OverdubPart, 1.0}, PunchCase{Punch::ReplacePart, 20.0},
                      PunchCase{Punch::OverdubPasses, 20.0}));

// ---------------------------------------------------------------- switches

struct SwitchCase
{
    const char* name;
    int index;      // the parameter that switches
    double value;   // its real value
    double restore; // the value that switches back (negative: press the same button again)
};

std::ostream& operator<<(std::ostream& out, const SwitchCase& c)
{
    return out << c.name;
}

class SwitchSteps : public Fades, public ::testing::WithParamInterface<SwitchCase>
{
};

TEST_P(SwitchSteps, SwitchesRampInsteadOfStepping)
{
    const SwitchCase& c = GetParam();
    const Sine sine{220.0, 0.5};
    constexpr double kFadeMs = 3.0;
    mLooper.Set(kSeamFade, kFadeMs);
    Take(kTakeFrames, sine);
    Run(kTakeFrames / 2, sine);
    Take(kTakeFrames / 2, sine); // a second, shorter layer
    mLooper.Set(kRecArmFirst + 1, 1);
    Take(kTakeFrames / 3, sine); // track B, for solo
    mLooper.Set(kRecArmFirst + 0, 1);
    Run(kTakeFrames / 7, sine);
    mLooper.ClearCollected();

    for (int round = 0; round < 2; ++round)
    {
        mLooper.Set(c.index, c.value);
        Run(kTakeFrames / 5 + 77, sine);
        mLooper.Set(c.index, c.restore < 0.0 ? 0.0 : c.restore);
        if (c.restore < 0.0)
            mLooper.Set(c.index, c.value);
        Run(kTakeFrames / 5 + 77, sine);
        if (c.restore < 0.0)
            mLooper.Set(c.index, 0.0);
    }
    size_t where = 0;
    // Three layers of the sine at most: two on track A, one on track B.
    const double bound = 2.0 * 3.0 * sine.Step(1.0) + FadeSlope(3.0, kFadeMs);
    EXPECT_LE(LargestStep(Output(), where), bound) << "at output sample " << where;
}

INSTANTIATE_TEST_SUITE_P(Fades, SwitchSteps,
                         ::testing::Values(SwitchCase{"TrackMute", kTrackMuteFirst, 1, 0},
                                           SwitchCase{"SoloOther", kTrackSoloFirst + 1, 1, 0},
                                           SwitchCase{"LayerMute", kLayerMute, 1, 0},
                                           SwitchCase{"UndoRedo", kUndo, 1, -1},
                                           SwitchCase{"UndoAllRedoAll", kUndoAll, 1, -1},
                                           SwitchCase{"TrackPhase", kTrackPhaseFirst, 0.37, 0},
                                           SwitchCase{"LayerDirection", kLayerDir, 1, 0},
                                           SwitchCase{"PingPongDirection", kTrackDirFirst, 2, 0},
                                           SwitchCase{"TrackRate", kTrackRateFirst, 0.8, 0.5},
                                           SwitchCase{"TrackRewind", kTrackRewindFirst, 1, -1},
                                           SwitchCase{"TrackLevel", kTrackLevelFirst, 0.2,
                                                      kUnityLevel}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Fades, UndoRampsTheLayerOutAndRedoBackInAndPanicReleases)
{
    // Redo's button differs from undo's, so it gets its own case; the input never changes, so
    // every margin continues its take.
    const Sine sine{220.0, 0.5};
    mLooper.Set(kSeamFade, 3.0);
    Take(kTakeFrames, sine);
    Take(kTakeFrames / 2, sine);
    Run(3000, sine);
    mLooper.ClearCollected();
    for (int index : {kUndo, kRedo, kUndoAll, kRedoAll, kPanic})
    {
        mLooper.Set(index, 1);
        mLooper.Set(index, 0);
        Run(5000, sine);
    }
    size_t where = 0;
    EXPECT_LE(LargestStep(Output(), where), 2.0 * 2.0 * sine.Step(1.0) + FadeSlope(2.0, 3.0))
        << "at " << where;
    EXPECT_EQ(LastOutput(), 0.0) << "Panic ends in silence";
}

// ---------------------------------------------------------------- mutes by their audio

TEST_F(Fades, LayerMuteSilencesTheFocusLayerAndFollowsTheFocus)
{
    mLooper.Set(kSeamFade, 3.0);
    auto dc = [](double v) { return [v](long long) { return v; }; };
    Take(6000, dc(0.25));
    Run(1000, dc(0.25)); // the input goes on as the take's margin
    Take(6000, dc(0.5));
    Run(1000, dc(0.5));
    ASSERT_NEAR(Settled(), 0.75, 1e-3);

    mLooper.Set(kLayerMute, 1); // the focus layer is the top one
    EXPECT_NEAR(Settled(), 0.25, 1e-3);
    EXPECT_TRUE(mLooper.Plug().TrackAt(0).Layer(1)->Muted());

    mLooper.Set(kLayerDown, 1); // focus on layer 1: the switch shows its (unmuted) state
    EXPECT_EQ(mLooper.Value(kLayerMute), 0.0);
    mLooper.Set(kLayerMute, 1);
    EXPECT_EQ(Settled(), 0.0);

    mLooper.Set(kLayerUp, 1);
    EXPECT_EQ(mLooper.Value(kLayerMute), 1.0);
    mLooper.Set(kLayerMute, 0);
    EXPECT_NEAR(Settled(), 0.5, 1e-3);
}

TEST_F(Fades, TakeOnAMutedOrSoloedOutTrackIsSilentUntilUnmuted)
{
    auto dc = [](long long) { return 0.5; };
    mLooper.Set(kSeamFade, 3.0);
    for (int way = 0; way < 2; ++way)
    {
        SCOPED_TRACE(way == 0 ? "muted" : "soloed out");
        mLooper.Set(kPanic, 1);
        mLooper.Set(kPanic, 0);
        Run(2000, [](long long) { return 0.0; }); // Panic's release
        const int silencing = way == 0 ? kTrackMuteFirst : kTrackSoloFirst + 1;
        mLooper.Set(silencing, 1);
        mLooper.ClearCollected();
        Take(6000, dc);
        Run(3000, dc);
        for (double y : Output())
            ASSERT_EQ(y, 0.0);
        mLooper.Set(silencing, 0);
        EXPECT_NEAR(Settled(), 0.5, 1e-3);
    }
}

// ---------------------------------------------------------------- fades off: the old sound

// A performance touching recording, overdub, replace, undo/redo, multiply, rates, directions,
// phase, feedback, mute and solo; hashed sample by sample.
std::uint64_t PerformanceHash(LooperHost& looper, double fadeMs)
{
    auto input = [](long long t, int channel)
    {
        const double x = double(t);
        return 0.4 * std::sin(x * 0.0291 + channel) + 0.2 * std::sin(x * 0.00317 * (2 + channel));
    };
    std::uint64_t hash = 1469598103934665603ull;
    auto run = [&](int frames)
    {
        for (int done = 0; done < frames; done += kBlock)
        {
            looper.Run(kBlock, kBlock, input);
            for (int c = 0; c < 4; ++c)
                for (int k = 0; k < kBlock; ++k)
                {
                    std::uint64_t bits;
                    std::memcpy(&bits, &looper.Out(c)[k], sizeof bits);
                    hash = (hash ^ bits) * 1099511628211ull;
                }
        }
    };
    struct Event
    {
        int index;
        double value;
        int framesAfter;
    };
    // (parameter, real value, frames to run after it)
    const Event script[] = {
        {kPlay, 1, 0},
        {kRecLength, 1, 0},
        {kRecord, 1, 30000},
        {kRecord, 0, 7000},
        {kRecLength, 0, 0},
        {kRecord, 1, 12000},
        {kRecord, 0, 0},
        {kReplace, 1, 9000},
        {kReplace, 0, 0},
        {kLayerRate, 0.3, 0},
        {kLayerDir, 2, 20000},
        {kUndo, 1, 0},
        {kUndo, 0, 9000},
        {kRedo, 1, 0},
        {kRedo, 0, 0},
        {kMultiply, 1, 0},
        {kTrackPhaseFirst, 0.3, 0},
        {kTrackFeedbackFirst, -3.0, 40000},
        {kRecArmFirst + 1, 1, 0},
        {kRecRate, 0.8, 0},
        {kRecord, 1, 15000},
        {kRecord, 0, 0},
        {kTrackMuteFirst, 1, 6000},
        {kTrackSoloFirst + 1, 1, 0},
        {kTrackMuteFirst, 0, 0},
        {kTrackDirFirst + 1, 1, 20000},
        {kTrackSoloFirst + 1, 0, 0},
        {kRewind, 1, 20000},
        {kPanic, 1, 3000},
    };
    looper.Set(kSeamFade, fadeMs);
    for (const Event& e : script)
    {
        looper.Set(e.index, e.value);
        run(e.framesAfter);
    }
    return hash;
}

TEST_F(Fades, FadesOffSoundsExactlyAsBeforeFadesExisted)
{
    // Rendered by the build before fades existed. To regenerate after a deliberate change of
    // the sound, run with SOVEL_PRINT_PERFORMANCE_HASH=1 and review why it changed.
#if !defined(__x86_64__)
    GTEST_SKIP() << "the reference was rendered by the 64-bit build; x86 rounds differently";
#endif
    constexpr std::uint64_t kBeforeFades = 0x3147b10fc0061e14ull;
    StubHost host;
    LooperHost fresh(host, kRate, kBlock);
    const std::uint64_t hash = PerformanceHash(fresh, 0.0);
    if (std::getenv("SOVEL_PRINT_PERFORMANCE_HASH"))
        std::printf("performance hash 0x%016llx\n", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, kBeforeFades);
}

TEST_F(Fades, FadesOnChangeThePerformance)
{
    // The same script with fades on must sound different, or the hash above proves nothing.
    StubHost host;
    LooperHost faded(host, kRate, kBlock);
    StubHost otherHost;
    LooperHost plain(otherHost, kRate, kBlock);
    EXPECT_NE(PerformanceHash(faded, 3.0), PerformanceHash(plain, 0.0));
}
} // namespace
