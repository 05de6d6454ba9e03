/*
 * Drives Track through its record, undo and redo, layer stack and mixing commands, and checks the
 * layers and output that result. StartTake opens a pending layer and Process feeds it. StopTake
 * commits it as the top active layer unless it is empty. UndoLayer and RedoLayer either park and
 * commit the pending take or move layers in and out of the active range. TrackStack builds
 * committed layers straight from samples to test length, multiply, level, direction, reset and
 * metering. A last check feeds identical input and commands in several host block sizes and
 * requires identical output.
 */
#include "EngineTestHelpers.h"

#include <climits>
#include <cmath>
#include <limits>

namespace sovel
{
namespace
{

using test::LoadLayer;
using test::SameBits;
using test::TrackFixture;

// A take whose length is set by how long it records.
RecorderSettings FreeLength()
{
    RecorderSettings s;
    s.lengthMode = RecordLength::FreeLength;
    return s;
}

// A take whose cycle follows the existing loop, mixing later passes in at the given attenuation.
RecorderSettings MatchTrack(double attenuation = 1.0)
{
    RecorderSettings s;
    s.lengthMode = RecordLength::MatchTrack;
    s.attenuation = attenuation;
    return s;
}

struct TrackTakes : ::testing::Test, TrackFixture
{
    // A take of `frames` samples of `value` on both channels.
    void Take(int frames, const RecorderSettings& settings, double value = 0.5,
              bool replace = false)
    {
        track.StartTake(replace, settings);
        Feed(std::vector<double>(size_t(frames), value));
        track.StopTake(settings.direction);
    }
};

TEST_F(TrackTakes, FreeLengthTakeIsAsLongAsRecorded)
{
    Take(100000, FreeLength());
    ASSERT_EQ(track.ActiveLayers(), 1);
    const LoopChannel& c = track.Layer(0)->Left();
    EXPECT_EQ(c.CycleLength(), 100000);
    EXPECT_EQ(c.TotalLength(), 100000);
    // 100000 / 2048 = 48.8, which rounds up to 49 blocks.
    EXPECT_EQ(c.BlockCount(), 49);
    EXPECT_EQ(track.LongestLength(), 100000);
    EXPECT_FALSE(track.IsRecording());
}

TEST_F(TrackTakes, MatchTrackStartsInStepAndTurnsIntoAWholeCycle)
{
    Take(88200, FreeLength(), 1.0);
    track.RewindLayers();
    // 44100 samples is half of the 88200-sample loop.
    Silence(44100); // the loop is half-way through its pass
    track.StartTake(false, MatchTrack(0.25));
    const LoopChannel& c = track.PendingLayer()->Left();
    EXPECT_EQ(c.StartIndex(), 44100);
    EXPECT_EQ(c.RecordStartOffset(), 44100);
    EXPECT_EQ(c.CycleLength(), 88200);

    const std::vector<double> one(1, 1.0);
    for (int i = 0; i < 44100; ++i)
        Feed(one, 1);
    EXPECT_EQ(c.StartIndex(), 44100) << "still partial at end index 88199";
    Feed(one, 1);
    EXPECT_EQ(c.StartIndex(), 0) << "material at the loop's end: a whole cycle";
    EXPECT_EQ(c.Origin(), 44100);
    EXPECT_EQ(c.WindowEnd(), 88199);

    // Past a whole cycle the input mixes over the first pass, scaled by the attenuation.
    Feed(std::vector<double>(88200 + 5000 - 44101, 1.0));
    // Both passes at position 4000 carry 1.0, one of them scaled by 0.25, which makes 1.25.
    // Position 5000 holds only the first pass.
    EXPECT_NEAR(c.Block(1)->samples[1952], 1.25, 1e-9); // block position 4000
    EXPECT_NEAR(c.Block(2)->samples[904], 1.0, 1e-9);   // 5000: not yet overdubbed
    track.StopTake(kDirectionForward);
    EXPECT_EQ(track.ActiveLayers(), 2);
    EXPECT_EQ(track.Layer(1)->Left().TotalLength(), 88200);
}

TEST_F(TrackTakes, MatchTrackOnAnEmptyTrackRecordsFreely)
{
    Take(3000, MatchTrack());
    EXPECT_EQ(track.Layer(0)->Left().CycleLength(), 3000);
}

TEST_F(TrackTakes, ReplaceSilencesOlderLayersOnlyWhereItHasMaterial)
{
    Take(1000, FreeLength(), 1.0);
    track.RewindLayers();
    track.StartTake(true, FreeLength());
    // A replace take takes its cycle length from the existing loop instead of recording freely.
    EXPECT_EQ(track.PendingLayer()->Left().CycleLength(), 1000) << "replace matches the loop";
    Feed(std::vector<double>(500, 0.0));
    track.StopTake(kDirectionForward);
    ASSERT_EQ(track.ActiveLayers(), 2);
    EXPECT_EQ(track.Layer(1)->Left().DefaultBlend(), 0.0);
    track.RewindLayers();
    const std::vector<double> out = Silence(1000);
    // The replace take held silence over 0..499, so the older layer is silenced there but still
    // sounds at 700.
    EXPECT_EQ(out[100], 0.0);
    EXPECT_NEAR(out[700], 1.0, 1e-9);
}

TEST_F(TrackTakes, UndoParksTheTakeAndRedoCommitsIt)
{
    Take(1000, FreeLength());
    track.StartTake(false, FreeLength());
    Feed(std::vector<double>(300, 0.5));
    track.UndoLayer();
    EXPECT_FALSE(track.IsRecording());
    EXPECT_EQ(track.ActiveLayers(), 1);
    track.RedoLayer();
    ASSERT_EQ(track.ActiveLayers(), 2);
    // The parked take is committed with the 300 samples it had.
    EXPECT_EQ(track.Layer(1)->Left().CycleLength(), 300);
}

TEST_F(TrackTakes, StartingAgainDiscardsAParkedTakeAndReusesItsBlocks)
{
    Take(1000, FreeLength());
    track.StartTake(false, MatchTrack());
    Feed(std::vector<double>(300, 0.5));
    track.UndoLayer();
    const int blocks = pool.TotalBlocks();
    track.StartTake(false, FreeLength());
    // The discarded take's blocks are reused, so the pool grows by none.
    EXPECT_EQ(pool.TotalBlocks(), blocks);
    EXPECT_EQ(track.PendingLayer()->Left().LengthLimit(), 0)
        << "a free take after a parked matched one";
    Feed(std::vector<double>(1500, 0.5));
    track.StopTake(kDirectionForward);
    EXPECT_EQ(track.Layer(1)->Left().CycleLength(), 1500);
}

TEST_F(TrackTakes, RedoWhileRecordingCommitsAndRecordingGoesOn)
{
    track.StartTake(false, FreeLength());
    Feed(std::vector<double>(600, 0.5));
    track.RedoLayer();
    EXPECT_TRUE(track.IsRecording());
    ASSERT_EQ(track.ActiveLayers(), 1);
    EXPECT_EQ(track.Layer(0)->Left().CycleLength(), 600);
    Feed(std::vector<double>(400, 0.5));
    track.StopTake(kDirectionReverse);
    ASSERT_EQ(track.ActiveLayers(), 2);
    EXPECT_EQ(track.Layer(1)->Left().CycleLength(), 400);
    EXPECT_EQ(track.Layer(1)->Left().DefaultDirection(), kDirectionReverse);
}

TEST_F(TrackTakes, NewTakeDropsRedoLayersAndReturnsTheirBlocks)
{
    for (int i = 0; i < 3; ++i)
        Take(5000, FreeLength());
    track.UndoLayer();
    track.UndoLayer();
    EXPECT_EQ(track.LayerCount(), 3);
    const int freeBefore = pool.FreeBlocks();
    track.StartTake(false, FreeLength());
    EXPECT_EQ(track.LayerCount(), 1);
    // Two dropped layers x two channels x 3 blocks each, since 5000 / 2048 rounds up to 3.
    EXPECT_GE(pool.FreeBlocks(), freeBefore + 2 * 2 * 3);
    Feed(std::vector<double>(100, 0.5));
    track.StopTake(kDirectionForward);
    EXPECT_EQ(track.ActiveLayers(), 2);
}

TEST_F(TrackTakes, UndoAfterUndoingATakeThenRedoKeepsTheTakeAudible)
{
    Take(1000, FreeLength());
    Take(1000, FreeLength());
    track.StartTake(false, FreeLength());
    Feed(std::vector<double>(300, 0.5));
    track.UndoLayer(); // parks the take
    track.UndoLayer(); // undoes layer 2
    track.RedoLayer(); // commits the parked take as the top active layer
    ASSERT_EQ(track.ActiveLayers(), 2);
    EXPECT_EQ(track.Layer(1)->Left().CycleLength(), 300);
    track.RedoLayer();
    EXPECT_EQ(track.ActiveLayers(), 3);
}

TEST_F(TrackTakes, EmptyTakeIsNotCommitted)
{
    track.StartTake(false, FreeLength());
    track.StopTake(kDirectionForward);
    EXPECT_EQ(track.ActiveLayers(), 0);
    EXPECT_FALSE(track.IsRecording());
}

TEST_F(TrackTakes, RecordRateSetsStoredSamplesWhateverTheBlockSize)
{
    for (const auto& [rate, block, stored] :
         {std::tuple{0.5, 1, 5000}, std::tuple{0.5, 512, 5000}, std::tuple{2.0, 7, 20000},
          std::tuple{0.73, 64, 7300}})
    {
        track.ClearTrack();
        track.StartTake(false, FreeLength());
        track.PendingLayer()->SetRate(rate);
        const std::vector<double> input(10000, 0.5);
        std::vector<double> out(input.size());
        // The last chunk is shortened to whatever input is left.
        for (size_t at = 0; at < input.size(); at += size_t(block))
        {
            const int n = int(std::min(input.size() - at, size_t(block)));
            track.Process(&input[at], &input[at], &out[at], &out[at], n);
        }
        // Over 10000 input samples, the stored count follows the rate: 0.5 gives 5000, 2.0 gives
        // 20000 and 0.73 gives 7300.
        EXPECT_NEAR(track.PendingLayer()->Left().Recorded(), stored, 1) << rate << " / " << block;
        track.StopTake(kDirectionForward);
        EXPECT_EQ(track.Layer(0)->Left().Rate(), rate);
    }
}

TEST_F(TrackTakes, AbsentOrNonFiniteInputNeverReachesTheLayer)
{
    track.StartTake(false, FreeLength());
    std::vector<double> input(64, std::numeric_limits<double>::quiet_NaN());
    input[3] = std::numeric_limits<double>::infinity();
    const std::vector<double> out = Feed(input);
    // Null buffers must be accepted without anything being read or written.
    track.Process(nullptr, nullptr, nullptr, nullptr, 64);
    for (double v : out)
        EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(std::isfinite(track.LeftMeter()));
}

struct TrackStack : ::testing::Test, TrackFixture
{
    StereoLoop& AddLayer(int length, double value = 1.0)
    {
        track.StartTake(false, FreeLength());
        LoadLayer(*track.PendingLayer(), std::vector<double>(size_t(length), value));
        track.StopTake(kDirectionForward);
        return *track.Layer(track.ActiveLayers() - 1);
    }
};

TEST_F(TrackStack, LongestLayerCountsOutputSamplesAndKeepsTheEarlierOnTies)
{
    AddLayer(500);
    AddLayer(500);
    EXPECT_EQ(track.LongestIndex(), 0);
    StereoLoop& fast = AddLayer(88200);
    fast.SetRate(2.0);
    track.FindLongestLayer();
    // An 88200-sample layer at rate 2 takes 44100 output samples, which is longer than the others.
    // So it becomes the longest, while the tie at 500 kept index 0.
    EXPECT_EQ(track.LongestLength(), 44100);
    EXPECT_EQ(track.LongestIndex(), 2);
}

TEST_F(TrackStack, MultiplyStopsAt32767WithoutOverflowingTheLength)
{
    AddLayer(100000);
    track.DivideLayer(0);
    EXPECT_EQ(track.Layer(0)->Left().MultiplyCount(), 1);
    track.MultiplyLayer(0);
    EXPECT_EQ(track.Layer(0)->Right().TotalLength(), 200000);
    for (int i = 0; i < 40000; ++i)
        track.MultiplyLayer(0);
    EXPECT_EQ(track.Layer(0)->Left().MultiplyCount(), 32767);
    // 100000 x 32767 = 3,276,700,000, which is above INT_MAX, so LongestLength reports INT_MAX.
    EXPECT_EQ(track.Layer(0)->Left().TotalLength(), 3276700000LL);
    EXPECT_EQ(track.LongestLength(), INT_MAX);
    // Indexes outside the layer range must be ignored.
    track.MultiplyLayer(5); // out of range: nothing
    track.MultiplyLayer(-1);
}

TEST_F(TrackStack, MuteSoloAndSoloedOutDecideThePushedLevel)
{
    StereoLoop& layer = AddLayer(100);
    track.SetLevel(0.5);
    EXPECT_EQ(layer.Left().EffectiveLevel(), 0.5);
    track.SetMute(true);
    EXPECT_EQ(layer.Left().EffectiveLevel(), 0.0);
    track.SetSolo(true);
    EXPECT_EQ(layer.Left().EffectiveLevel(), 0.5);
    track.SetSolo(false);
    track.SetMute(false);
    track.SetSoloedOut(true);
    EXPECT_EQ(layer.Left().EffectiveLevel(), 0.0);
    track.SetSoloedOut(false);
    // The level is stored and not multiplied, so setting 0.5 twice still gives 0.5.
    track.SetLevel(0.5); // pushing again does not compound
    track.SetLevel(std::numeric_limits<double>::quiet_NaN());
    track.SetRate(std::numeric_limits<double>::infinity());
    track.SetPhase(-std::numeric_limits<double>::infinity());
    // The non-finite level, rate and phase were ignored, and the earlier values hold.
    EXPECT_EQ(layer.Left().EffectiveLevel(), 0.5);
    EXPECT_EQ(track.PendingLayer()->Left().EffectiveLevel(), 0.5);
    EXPECT_EQ(layer.Left().EffectiveRate(), 1.0);
    EXPECT_EQ(layer.Left().EffectivePhase(), 0.0);
}

TEST_F(TrackStack, DirectionModesFlipAgainstEachLayersDefault)
{
    StereoLoop& a = AddLayer(100);
    a.SetRecordDirection(kDirectionForward);
    StereoLoop& b = AddLayer(100);
    b.SetRecordDirection(kDirectionReverse);
    StereoLoop& p = AddLayer(100);
    p.SetRecordDirection(kDirectionPingPong);
    track.SetDirectionMode(Track::DirectionMode::kFlipped);
    EXPECT_EQ(a.Left().Direction(), kDirectionReverse);
    EXPECT_EQ(b.Left().Direction(), kDirectionForward);
    // Flipping swaps forward and reverse but leaves ping-pong alone.
    EXPECT_EQ(p.Left().Direction(), kDirectionPingPong);
    track.SetDirectionMode(Track::DirectionMode::kAllPingPong);
    EXPECT_TRUE(a.Right().PingPong());
    track.ResetTrack();
    // A reset brings each layer back to its own recorded direction.
    EXPECT_EQ(b.Left().Direction(), kDirectionReverse);
}

TEST_F(TrackStack, ResetRestoresPhaseAndPlayPositionToTheOrigin)
{
    StereoLoop& layer = AddLayer(1000);
    Silence(300);
    layer.SetPhase(0.5);
    track.SetRate(2.0);
    track.ResetTrack();
    EXPECT_EQ(layer.Left().PlayPosition(), 0.0);
    EXPECT_EQ(layer.Left().EffectiveRate(), 1.0);
    EXPECT_NEAR(layer.Left().PanGain(), 0.5, 1e-15);
}

TEST_F(TrackStack, StoppedTrackContributesNothingAndKeepsItsMeters)
{
    AddLayer(100);
    Silence(100);
    const double meter = track.LeftMeter();
    EXPECT_GT(meter, 0.0);
    track.SetPlayState(sovel::PlayState::kStopped);
    const std::vector<double> out = Silence(100);
    EXPECT_EQ(out[50], 0.0);
    // While stopped the meter holds its last value.
    EXPECT_EQ(track.LeftMeter(), meter);
}

TEST_F(TrackStack, MeterIsA300MillisecondMeanSquare)
{
    AddLayer(100, 1.0);
    track.SetSampleRate(44100.0);
    // 300 ms at 44100 Hz is 13230 samples, and that is the time constant.
    EXPECT_NEAR(track.MeterCoefficient(), std::exp(-1.0 / 13230.0), 1e-15);
    Silence(13230);
    // After one time constant of a full-scale signal, the mean square reaches 1 - e^-1, about
    // 0.632.
    EXPECT_NEAR(track.LeftMeter(), 1.0 - std::exp(-1.0), 1e-6);
    Silence(13230 * 9);
    EXPECT_NEAR(track.LeftMeter(), 1.0, 1e-4);
    // Silence lowers it only slowly: a mean square, not the last sample's square.
    track.ClearTrack();
    Silence(10);
    // Ten silent samples scale the meter by the coefficient to the tenth power, about 0.9992.
    EXPECT_NEAR(track.LeftMeter(), 1.0, 1e-3);
}

TEST_F(TrackStack, SoloOnOneOfFourTracksSilencesTheOthers)
{
    SampleBlockPool shared;
    Track tracks[4];
    for (Track& t : tracks)
    {
        t.SetPool(&shared);
        t.ClearTrack();
        t.StartTake(false, FreeLength());
        LoadLayer(*t.PendingLayer(), std::vector<double>(10, 1.0));
        t.StopTake(kDirectionForward);
    }
    // What the plug-in object does on a solo change.
    auto applySolo = [&](int soloed, bool on)
    {
        tracks[soloed].SetSolo(on);
        int count = 0;
        for (Track& t : tracks)
            count += t.Solo() ? 1 : 0;
        for (Track& t : tracks)
            if (!t.Solo())
                t.SetSoloedOut(count > 0);
    };
    applySolo(1, true);
    EXPECT_EQ(tracks[0].Layer(0)->Left().EffectiveLevel(), 0.0);
    EXPECT_EQ(tracks[1].Layer(0)->Left().EffectiveLevel(), 1.0);
    EXPECT_TRUE(tracks[3].SoloedOut());
    applySolo(1, false);
    EXPECT_EQ(tracks[2].Layer(0)->Left().EffectiveLevel(), 1.0);
    for (Track& t : tracks)
        t.ClearTrack();
}

// The same input and commands in blocks of 1, 7, 64 and 4096 frames give identical output.
TEST(TrackBlockSize, OutputDoesNotDependOnTheHostBlockSize)
{
    // 28672 = 7 x 4096 = 448 x 64, so every command falls on the start of a block for each size
    // tried.
    constexpr int kSection = 28672; // a multiple of every block size tried
    auto render = [](int block)
    {
        TrackFixture f;
        std::vector<double> input(4 * kSection);
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = std::sin(0.01 * double(i)) + 0.001 * double(i % 100);
        std::vector<double> out0(input.size(), 0.0), out1(input.size(), 0.0);
        for (size_t at = 0; at < input.size(); at += size_t(block))
        {
            switch (at)
            {
            case 0:
                f.track.StartTake(false, FreeLength());
                break;
            case kSection:
                f.track.StopTake(kDirectionPingPong);
                f.track.Layer(0)->SetRate(0.73);
                f.track.FindLongestLayer();
                f.track.SetPan(0.3);
                f.track.SetFeedback(0.8);
                break;
            case 2 * kSection:
                f.track.StartTake(false, MatchTrack(0.5));
                break;
            case 3 * kSection:
                f.track.StopTake(kDirectionReverse);
                f.track.SetRate(1.37);
                break;
            default:
                break;
            }
            const int n = int(std::min(input.size() - at, size_t(block)));
            // The reserve is topped up before each Process call, as the host loop would do.
            f.pool.TopUpReserve(f.track.IsRecording());
            f.track.Process(&input[at], &input[at], &out0[at], &out1[at], n);
        }
        out0.insert(out0.end(), out1.begin(), out1.end());
        // Appending the final meter value means it must match across block sizes too.
        out0.push_back(f.track.LeftMeter());
        return out0;
    };
    const std::vector<double> reference = render(4096);
    for (int block : {1, 7, 64})
        EXPECT_TRUE(SameBits(render(block), reference)) << "block " << block;
}

} // namespace
} // namespace sovel
