// The block's mix: output buses with the host's connections, the dry signal's routing, the
// master level smoother, and the per-track settings that shape what a track plays.
#include "tests/support/LooperHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
auto Constant(double value)
{
    return [value](long long, int) { return value; };
}

class Mix : public ::testing::Test
{
  protected:
    Doravo& Plug() { return mLooper.Plug(); }
    // Records a free-length take of DC on a track and leaves the transport playing.
    void TakeOn(int track, double level, int frames = 4000)
    {
        mLooper.Set(kRecArmFirst + track, 1);
        mLooper.Set(kRecLength, 1);
        mLooper.Set(kRecord, 1.0);
        mLooper.Run(frames, 500, Constant(level));
        mLooper.Set(kRecord, 0.0);
    }
    // Peak of each output channel over one block of silent input.
    std::vector<double> ChannelPeaks()
    {
        mLooper.Silence(512);
        std::vector<double> peaks;
        for (int c = 0; c < LooperHost::kOutputs; ++c)
        {
            const auto& out = mLooper.Out(c);
            peaks.push_back(std::abs(*std::max_element(out.begin(), out.begin() + 512,
                                                       [](double a, double b)
                                                       { return std::abs(a) < std::abs(b); })));
        }
        return peaks;
    }
    // Peaks with a DC input and nothing recorded: where the dry signal goes.
    std::vector<double> DryPeaks()
    {
        mLooper.Run(512, 512, Constant(0.5));
        std::vector<double> peaks;
        for (int c = 0; c < LooperHost::kOutputs; ++c)
        {
            peaks.push_back(std::abs(mLooper.Out(c)[511]));
        }
        return peaks;
    }
    static std::vector<int> Sounding(const std::vector<double>& peaks)
    {
        std::vector<int> channels;
        for (int c = 0; c < static_cast<int>(peaks.size()); ++c)
        {
            if (peaks[c] > 1e-6)
            {
                channels.push_back(c);
            }
        }
        return channels;
    }

    StubHost mHost;
    LooperHost mLooper{mHost};
};

TEST_F(Mix, TrackBusesWithAllEightOutputsConnected)
{
    mLooper.Set(kDry, 0.0);
    mLooper.Set(kTrackOutFirst + 1, 2); // track 2 -> "bus 3"
    TakeOn(1, 0.5);
    EXPECT_EQ(Sounding(ChannelPeaks()), (std::vector<int>{4, 5}));
}

TEST_F(Mix, EverythingFallsBackToBusOneWithOnlyTwoOutputs)
{
    Plug().SetOutputConnections(2, 6, false); // a "2-2" host
    mLooper.Set(kDry, 0.0);
    mLooper.Set(kTrackOutFirst + 1, 2);
    mLooper.Set(kTrackOutFirst + 2, 3);
    TakeOn(1, 0.5);
    TakeOn(2, 0.25);
    EXPECT_EQ(Sounding(ChannelPeaks()), (std::vector<int>{0, 1}));
    mLooper.Set(kRecArmFirst, 1);
    mLooper.Set(kDry, kUnityLevel);
    mLooper.Set(kTrackStartFirst + 1, 0);
    mLooper.Set(kTrackStartFirst + 2, 0);
    for (int bus = 0; bus < 5; ++bus)
    {
        mLooper.Set(kDryOut, bus);
        EXPECT_EQ(Sounding(DryPeaks()), (std::vector<int>{0, 1})) << "Dry_Out " << bus;
    }
}

TEST_F(Mix, DryFocusFollowsTheRecordTracksBus)
{
    mLooper.Set(kTrackOutFirst + 1, 1); // track 2 -> "bus 2"
    mLooper.Set(kTrackOutFirst + 3, 3); // track 4 -> "bus 4"
    mLooper.Set(kDryOut, 4);
    mLooper.Set(kPlay, 1);
    mLooper.Set(kRecArmFirst + 1, 1);
    EXPECT_EQ(Sounding(DryPeaks()), (std::vector<int>{2, 3}));
    mLooper.Press(kRecNext);
    mLooper.Press(kRecNext);
    EXPECT_EQ(Plug().RecordTrack(), 3);
    EXPECT_EQ(Sounding(DryPeaks()), (std::vector<int>{6, 7}));
}

TEST_F(Mix, MonoInputReachesOnlyTheLeftChannel)
{
    Plug().SetInputConnections(1, 1, false);
    mLooper.Set(kPlay, 1);
    // The host still fills a right input buffer, but an unconnected input reads silence.
    EXPECT_EQ(Sounding(DryPeaks()), (std::vector<int>{0}));
}

TEST_F(Mix, OutputFadesInWithTheSmootherAfterARateChange)
{
    // Unity level, wet and dry: the dry DC input shows the master factor of each block.
    mLooper.Set(kPlay, 1);
    AEffect* effect = mLooper.Effect();
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    const double level = Plug().GetParam(kLevel)->Value();
    const double target = level * level * 1.9952623149688795;
    for (int n = 1; n <= 40; ++n)
    {
        mLooper.Run(64, 64, Constant(1.0));
        const double expected =
            target * target * (1.0 - std::pow(0.95, 2 * n - 1)) * (1.0 - std::pow(0.95, 2 * n));
        ASSERT_NEAR(mLooper.Out(0)[63], expected, 1e-12) << "block " << n;
    }
}

TEST_F(Mix, ResumingAtTheSameRateKeepsTheSmoother)
{
    mLooper.Set(kPlay, 1);
    mLooper.Silence(512 * 50);
    const double settled = Plug().Smoother().state;
    AEffect* effect = mLooper.Effect();
    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    EXPECT_EQ(Plug().Smoother().state, settled);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 96000.0f);
    EXPECT_EQ(Plug().Smoother().state, 0.0);
    EXPECT_EQ(Plug().SampleRate(), 96000.0);
    for (int t = 0; t < Doravo::kTrackCount; ++t)
    {
        EXPECT_EQ(Plug().TrackAt(t).SampleRate(), 96000.0);
    }
}

TEST_F(Mix, SoloSilencesTheOthersAndLightsTheirMuteSwitches)
{
    mLooper.Set(kDry, 0.0);
    TakeOn(0, 0.5);
    mLooper.Set(kTrackMuteFirst + 2, 1);
    mLooper.Set(kTrackSoloFirst + 1, 1);
    EXPECT_EQ(mLooper.Value(kTrackMuteFirst + 0), 1.0);
    EXPECT_EQ(mLooper.Value(kTrackMuteFirst + 1), 0.0);
    EXPECT_EQ(mLooper.Value(kTrackMuteFirst + 3), 1.0);
    EXPECT_TRUE(Sounding(ChannelPeaks()).empty());

    mLooper.Set(kTrackSoloFirst + 1, 0);
    EXPECT_EQ(mLooper.Value(kTrackMuteFirst + 0), 0.0);
    EXPECT_EQ(mLooper.Value(kTrackMuteFirst + 2), 1.0); // its own mute stays
    EXPECT_EQ(mLooper.Value(kTrackMuteFirst + 3), 0.0);
    EXPECT_EQ(Sounding(ChannelPeaks()), (std::vector<int>{0, 1}));
}

TEST_F(Mix, RatesMultiplyIntoEveryLayer)
{
    TakeOn(0, 0.5);
    const sovel::LoopChannel& layer = Plug().TrackAt(0).Layer(0)->Left();
    mLooper.Set(kTrackRateFirst, 1.0);
    EXPECT_EQ(layer.EffectiveRate(), 2.0);
    mLooper.Set(kGlobalRate, 0.0);
    EXPECT_EQ(layer.EffectiveRate(), 1.0);
    mLooper.Set(kLayerRate, 0.25); // the focus layer's own rate: 0.75
    EXPECT_EQ(layer.EffectiveRate(), 0.75);
}

TEST_F(Mix, DirectionsOfTrackAndFocusLayer)
{
    mLooper.Set(kRecDir, 1); // the next take is committed reversed
    TakeOn(0, 0.5);
    const sovel::LoopChannel& layer = Plug().TrackAt(0).Layer(0)->Left();
    EXPECT_EQ(layer.DefaultDirection(), 1);
    EXPECT_TRUE(layer.Reverse());
    mLooper.Set(kTrackDirFirst, 1); // a reversed layer flips to forward
    EXPECT_FALSE(layer.Reverse());
    mLooper.Set(kTrackDirFirst, 2);
    EXPECT_TRUE(layer.PingPong());
    mLooper.Set(kTrackDirFirst, 0);
    EXPECT_TRUE(layer.Reverse());
    EXPECT_FALSE(layer.PingPong());
    mLooper.Set(kLayerDir, 0);
    EXPECT_FALSE(layer.Reverse());
    EXPECT_STREQ(Plug().StatusText(), "Fwd");
}

// Reverse playback reads the same stored samples backwards: one pass forwards and one pass
// backwards hold the same values in opposite order.
TEST_F(Mix, ReversedLayerPlaysTheSameSamplesBackwards)
{
    constexpr int kTake = 3000;
    mLooper.Set(kDry, 0.0);
    mLooper.Set(kRecLength, 1);
    mLooper.Set(kRecord, 1.0);
    mLooper.Run(kTake, 500, [](long long i, int) { return 0.3 * std::sin(0.01 * double(i)); });
    mLooper.Set(kRecord, 0.0);
    mLooper.Silence(400 * 512); // settle the master level
    auto onePass = [&]
    {
        mLooper.ClearCollected();
        mLooper.Silence(kTake, 500);
        std::vector<double> pass = mLooper.Collected(0);
        std::sort(pass.begin(), pass.end());
        return pass;
    };
    const std::vector<double> forwards = onePass();
    mLooper.Set(kTrackDirFirst, 1);
    const std::vector<double> backwards = onePass();
    for (int k = 0; k < kTake; ++k)
    {
        ASSERT_NEAR(forwards[k], backwards[k], 1e-9) << k;
    }
}
} // namespace
