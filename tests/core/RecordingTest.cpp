// Takes through the whole plug-in: free and matched lengths, the dry signal while recording,
// undo and redo with and without a take in progress, replace, multiply and divide.
#include "tests/support/LooperHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

using sovel::Track;

namespace
{
// A deterministic, non-periodic-looking test signal well inside the recorder's pass band.
double Signal(long long i, int channel)
{
    const double t = static_cast<double>(i);
    return 0.4 * std::sin(0.0123 * t + channel) + 0.2 * std::sin(0.0377 * t);
}

// The smoother reaches its target within rounding after this many samples at 512 per block.
constexpr int kSettleFrames = 400 * 512;
// Tolerance for comparing two passes of a loop once the master level has settled.
constexpr double kPassTolerance = 1e-9;

class Recording : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        mLooper.Set(kDry, 0.0); // only the tracks are heard
    }
    Doravo& Plug() { return mLooper.Plug(); }
    Track& FirstTrack() { return Plug().TrackAt(0); }
    void Record(int frames, int blockFrames = 500)
    {
        mLooper.Set(kRecord, 1.0);
        mLooper.Run(frames, blockFrames, Signal);
        mLooper.Set(kRecord, 0.0);
    }
    // Index of the first sample where channel 0 differs from itself `period` samples later by
    // more than the tolerance, over `span` samples from `from`; -1 when it repeats throughout.
    long long FirstMismatch(long long from, long long span, long long period)
    {
        const std::vector<double>& out = mLooper.Collected(0);
        for (long long k = from; k < from + span; ++k)
        {
            if (std::abs(out[size_t(k)] - out[size_t(k + period)]) > kPassTolerance)
            {
                return k;
            }
        }
        return -1;
    }
    double Peak(long long from, long long span)
    {
        const std::vector<double>& out = mLooper.Collected(0);
        double peak = 0.0;
        for (long long k = from; k < from + span; ++k)
        {
            peak = std::max(peak, std::abs(out[size_t(k)]));
        }
        return peak;
    }

    StubHost mHost;
    LooperHost mLooper{mHost};
};

TEST_F(Recording, FreeLengthTakeRepeatsWithExactlyItsRecordedLength)
{
    constexpr int kTake = 10007;
    mLooper.Set(kRecLength, 1); // "Free Length"
    Record(kTake);
    ASSERT_EQ(FirstTrack().ActiveLayers(), 1);
    EXPECT_EQ(FirstTrack().Layer(0)->Left().CycleLength(), kTake);
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kPlaying); // auto-play

    mLooper.ClearCollected();
    mLooper.Silence(kSettleFrames + 3 * kTake);
    EXPECT_EQ(FirstMismatch(kSettleFrames, 2 * kTake, kTake), -1);
    EXPECT_NE(FirstMismatch(kSettleFrames, 2 * kTake, kTake - 1), -1);
    EXPECT_GT(Peak(kSettleFrames, kTake), 0.3);
}

TEST_F(Recording, MatchTrackAlignsSecondTakeWithTheFirst)
{
    constexpr int kTake = 12000;
    mLooper.Set(kRecLength, 1);
    Record(kTake);
    mLooper.Set(kRecLength, 0); // "Match Track"
    mLooper.Silence(5000, 500);
    const sovel::LoopChannel& first = FirstTrack().Layer(0)->Left();
    const double fraction = first.DisplayPosition() / static_cast<double>(first.TotalLength());
    Record(30000);

    ASSERT_EQ(FirstTrack().ActiveLayers(), 2);
    const sovel::LoopChannel& second = FirstTrack().Layer(1)->Left();
    EXPECT_EQ(second.CycleLength(), kTake);
    EXPECT_EQ(second.Origin(), kTake - static_cast<int>(kTake * fraction));

    mLooper.ClearCollected();
    mLooper.Silence(kSettleFrames + 3 * kTake);
    EXPECT_EQ(FirstMismatch(kSettleFrames, 2 * kTake, kTake), -1);
}

TEST_F(Recording, DryInputIsAbsentWhileRecording)
{
    mLooper.Set(kDry, kUnityLevel);
    mLooper.Set(kTrackLevelFirst, 0.0); // the take's own monitor is silent
    mLooper.Set(kPlay, 1);
    auto dc = [](long long, int) { return 0.5; };
    mLooper.Run(512, 512, dc);
    EXPECT_GT(mLooper.Out(0)[511], 0.0);

    mLooper.Set(kRecord, 1.0);
    mLooper.Run(512, 512, dc);
    EXPECT_EQ(*std::max_element(mLooper.Out(0).begin(), mLooper.Out(0).begin() + 512), 0.0);

    mLooper.Set(kRecord, 0.0);
    mLooper.Run(512, 512, dc);
    EXPECT_GT(mLooper.Out(0)[511], 0.0);
}

// A script of commands on the record track: T = a whole take, R = start recording,
// S = stop recording, r = run 3000 frames, U = Undo, D = Redo, A = Undo All, E = Redo All.
struct StackCase
{
    const char* script;
    int active;
    int count;
    bool recording;
    bool heldTake; // the pending layer holds material
};

std::ostream& operator<<(std::ostream& out, const StackCase& c)
{
    return out << c.script;
}

class LayerStack : public Recording, public ::testing::WithParamInterface<StackCase>
{
  protected:
    void Play(const char* script)
    {
        for (const char* op = script; *op != '\0'; ++op)
        {
            switch (*op)
            {
            case 'T':
                Record(3000);
                break;
            case 'R':
                mLooper.Set(kRecord, 1.0);
                break;
            case 'S':
                mLooper.Set(kRecord, 0.0);
                break;
            case 'r':
                mLooper.Run(3000, 512, Signal);
                break;
            case 'U':
                mLooper.Press(kUndo);
                break;
            case 'D':
                mLooper.Press(kRedo);
                break;
            case 'A':
                mLooper.Press(kUndoAll);
                break;
            case 'E':
                mLooper.Press(kRedoAll);
                break;
            default:
                FAIL() << "bad script op " << *op;
            }
        }
    }
};

TEST_P(LayerStack, EndsInTheExpectedState)
{
    const StackCase& c = GetParam();
    mLooper.Set(kRecLength, 1);
    Play(c.script);
    Track& track = FirstTrack();
    EXPECT_EQ(track.ActiveLayers(), c.active);
    EXPECT_EQ(track.LayerCount(), c.count);
    EXPECT_EQ(Plug().IsRecording(), c.recording);
    EXPECT_EQ(track.IsRecording(), c.recording);
    EXPECT_EQ(track.PendingLayer()->Left().TotalLength() > 0, c.heldTake);
    // After any of the four stack commands the focus is the top active layer.
    EXPECT_EQ(Plug().FocusLayer(0), track.ActiveLayers());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LayerStack,
    ::testing::Values(StackCase{"TTTUU", 1, 3, false, false},
                      StackCase{"TTTUUT", 2, 2, false, false}, // redo layers dropped
                      StackCase{"TRrU", 1, 1, false, true},    // take parked, not lost
                      StackCase{"TRrUD", 2, 2, false, false},  // Redo commits the parked take
                      StackCase{"TRrUR", 1, 1, true, false},   // a new take discards it
                      StackCase{"TRrUE", 2, 2, false, false},  // Redo All commits it too
                      StackCase{"TRrD", 2, 2, true, false},    // Redo while recording
                      StackCase{"TTA", 0, 2, false, false}, StackCase{"TTAE", 2, 2, false, false},
                      StackCase{"TRrA", 0, 1, false, true}, StackCase{"U", 0, 0, false, false},
                      StackCase{"TD", 1, 1, false, false}));

TEST_F(Recording, ReplaceSilencesTheOlderLayerUnderIt)
{
    constexpr int kTake = 6000;
    mLooper.Set(kRecLength, 1);
    auto level = [](double value) { return [value](long long, int) { return value; }; };
    mLooper.Set(kRecord, 1.0);
    mLooper.Run(kTake, 500, level(0.25));
    mLooper.Set(kRecord, 0.0);
    mLooper.Set(kAtten, 0.0); // each pass over the cycle writes afresh
    mLooper.Set(kReplace, 1.0);
    mLooper.Run(3 * kTake, 500, level(0.5)); // more than a whole cycle: covers all of it
    mLooper.Set(kReplace, 0.0);

    ASSERT_EQ(FirstTrack().ActiveLayers(), 2);
    const sovel::LoopChannel& replaced = FirstTrack().Layer(1)->Left();
    EXPECT_EQ(replaced.Blend(), 0.0);
    EXPECT_EQ(replaced.CycleLength(), kTake); // held to the loop even in "Free Length"
    mLooper.ClearCollected();
    mLooper.Silence(kSettleFrames + kTake);
    // Only the replacing layer sounds: the older 0.25 is gone everywhere.
    const std::vector<double>& out = mLooper.Collected(0);
    for (int k = kSettleFrames; k < kSettleFrames + kTake; k += 97)
    {
        ASSERT_NEAR(out[k], 0.5, 1e-6) << "sample " << k;
    }
}

TEST_F(Recording, MultiplyAndDivideChangeTheFocusLayersCycles)
{
    mLooper.Set(kRecLength, 1);
    Record(4000);
    const sovel::LoopChannel& layer = FirstTrack().Layer(0)->Left();
    mLooper.Press(kMultiply);
    mLooper.Press(kMultiply);
    EXPECT_EQ(layer.MultiplyCount(), 3);
    EXPECT_EQ(layer.TotalLength(), 12000);
    EXPECT_EQ(FirstTrack().LongestLength(), 12000);
    mLooper.Press(kDivide);
    mLooper.Press(kDivide);
    mLooper.Press(kDivide);
    EXPECT_EQ(layer.MultiplyCount(), 1);
    EXPECT_EQ(layer.TotalLength(), 4000);
    EXPECT_STREQ(Plug().StatusText(), "Divide");
}
} // namespace
