// Takes quantized to the host's beats and bars, and loops following the host's song position,
// through the plug-in's effect record with a stub host that reports musical time.
#include "tests/support/LooperHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// Where a take began (song sample) and how long it is, as the plug-in recorded it.
struct Take
{
    long long start = -1;
    long long length = 0;
};

class MusicalTime : public ::testing::Test
{
  protected:
    void Open(double sampleRate, double tempo, int block)
    {
        mHost.musicalTime = true;
        mHost.transportPlaying = true;
        mHost.tempo = tempo;
        mLooper = std::make_unique<LooperHost>(mHost, sampleRate, block);
        mLooper->SetCollecting(false);
        mBlock = block;
    }

    LooperHost& Looper() { return *mLooper; }
    Doravo& Plug() { return mLooper->Plug(); }
    double SamplesPerBar() const { return mHost.sampleRate * 60.0 / mHost.tempo * 4.0; }

    // Runs blocks until the song position reaches `bars` (whole blocks: the position may pass
    // it by less than a block), noting where the record track's take began.
    void RunToBar(double bars)
    {
        const long long target = static_cast<long long>(std::ceil(bars * SamplesPerBar()));
        while (Looper().SongPosition() < target)
        {
            Looper().Silence(mBlock, mBlock);
            const sovel::StereoLoop* pending = Plug().TrackAt(0).PendingLayer();
            if (mTake.start < 0 && Plug().TrackAt(0).IsRecording() && pending != nullptr)
            {
                mTake.start = Looper().SongPosition() - pending->Left().Recorded();
            }
        }
    }

    // A quantized first take on track A: Record pressed at one bar position, released at
    // another, run on until the take is committed.
    Take RecordTake(double pressBar, double releaseBar)
    {
        RunToBar(pressBar);
        Looper().Set(kRecord, 1.0);
        RunToBar(releaseBar);
        Looper().Set(kRecord, 0.0);
        while (Plug().TrackAt(0).ActiveLayers() == 0 && Looper().SamplesRun() < 400'000'000)
        {
            RunToBar(double(Looper().SongPosition()) / SamplesPerBar() + 0.25);
        }
        const sovel::StereoLoop* layer = Plug().TrackAt(0).Layer(0);
        mTake.length = layer != nullptr ? layer->Left().CycleLength() : 0;
        return mTake;
    }

    StubHost mHost;
    std::unique_ptr<LooperHost> mLooper;
    int mBlock = 512;
    Take mTake;
};

struct GridCase
{
    const char* name;
    double rate;
    double tempo;
    int quantize; // 1 Beat, 2 Bar
    int block;
    double pressBar;
    double releaseBar;
    long long start;
    long long length;
    double ppqTick = 0.0; // the host rounds ppq to this
};

class QuantizedTake : public MusicalTime, public ::testing::WithParamInterface<GridCase>
{
};

// 120 BPM 4/4 at 48 kHz: a bar is 96000 samples, a beat 24000. At 128 BPM and 44.1 kHz a beat
// is 20671.875 samples and a bar 82687.5: each boundary is the first sample at or after it,
// counted from the song start, so bar n begins at ceil(n x 82687.5) however far into the song.
TEST_P(QuantizedTake, StartsAndEndsOnTheBoundarySample)
{
    const GridCase& c = GetParam();
    mHost.ppqTick = c.ppqTick;
    Open(c.rate, c.tempo, c.block);
    Looper().Set(kQuantize, c.quantize);
    const Take take = RecordTake(c.pressBar, c.releaseBar);
    EXPECT_EQ(take.start, c.start) << c.name;
    EXPECT_EQ(take.length, c.length) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Core, QuantizedTake,
    ::testing::Values(
        GridCase{"bar_block64", 48000, 120, 2, 64, 1.3, 2.6, 192000, 96000},
        GridCase{"bar_block512", 48000, 120, 2, 512, 1.3, 2.6, 192000, 96000},
        GridCase{"bar_block4096", 48000, 120, 2, 4096, 1.3, 2.6, 192000, 96000},
        GridCase{"bar_block1000", 48000, 120, 2, 1000, 1.3, 2.6, 192000, 96000},
        // Beat 5.2 -> beat 6, beat 10.4 -> beat 11.
        GridCase{"beat_block64", 48000, 120, 1, 64, 1.3, 2.6, 144000, 120000},
        GridCase{"beat_block4096", 48000, 120, 1, 4096, 1.3, 2.6, 144000, 120000},
        // Released just after the take began: still one whole beat.
        GridCase{"one_beat_at_least", 48000, 120, 1, 512, 1.3, 1.51, 144000, 24000},
        GridCase{"fractional_bar_1", 44100, 128, 2, 512, 0.3, 1.2, 82688, 82687},
        GridCase{"fractional_bar_100", 44100, 128, 2, 4096, 99.3, 100.2, 8268750, 82688},
        GridCase{"fractional_7_bars", 44100, 128, 2, 4096, 0.3, 7.2, 82688, 578812},
        GridCase{"fractional_beats", 44100, 128, 1, 64, 0.1, 2.9, 20672, 227391},
        // A host that counts 1920 ticks to the beat: its ppq is off by up to 6 samples here.
        GridCase{"tick_rounded_ppq", 48000, 120, 1, 256, 0.52, 1.56, 72000, 96000, 1.0 / 1920},
        GridCase{"tick_rounded_44k", 44100, 128, 1, 256, 0.1, 2.9, 20672, 227391, 1.0 / 1920}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MusicalTime, ArmedTakeShowsWhatItWaitsForAndASecondPressCancels)
{
    Open(48000, 120, 512);
    Looper().Set(kQuantize, 2);
    RunToBar(0.5);
    Looper().Set(kRecord, 1.0);
    EXPECT_STREQ(Plug().StatusText(), "Waiting For Bar");
    EXPECT_FALSE(Plug().IsRecording());
    Looper().Set(kRecord, 0.0); // the switch pressed again
    EXPECT_STREQ(Plug().StatusText(), "Cancelled");
    RunToBar(2.5);
    EXPECT_FALSE(Plug().IsRecording());

    Looper().Set(kQuantize, 1);
    Looper().Set(kRecord, 1.0);
    EXPECT_STREQ(Plug().StatusText(), "Waiting For Beat");
    RunToBar(2.75);
    EXPECT_TRUE(Plug().IsRecording());
}

TEST_F(MusicalTime, WithoutMusicalTimeQuantizeActsAsOffAndSaysSoOnce)
{
    Open(48000, 120, 512);
    mHost.musicalTime = false; // ppq and tempo, but no bars or time signature
    Looper().Set(kQuantize, 2);
    Looper().Silence(4096);
    Looper().Set(kRecord, 1.0);
    EXPECT_TRUE(Plug().IsRecording());
    Looper().Silence(512);
    EXPECT_STREQ(Plug().StatusText(), "No Host Tempo");
    Looper().Set(kRecord, 0.0);
    Looper().Silence(512);
    EXPECT_STREQ(Plug().StatusText(), "Stop Record");
    EXPECT_EQ(Plug().TrackAt(0).ActiveLayers(), 1);
}

TEST_F(MusicalTime, MultiplyWaitsForTheBoundary)
{
    Open(48000, 120, 512);
    Looper().Set(kQuantize, 2);
    RecordTake(0.5, 1.5);
    RunToBar(3.2);
    Looper().Press(kMultiply);
    EXPECT_EQ(Plug().TrackAt(0).Layer(0)->Left().MultiplyCount(), 1);
    RunToBar(3.99);
    EXPECT_EQ(Plug().TrackAt(0).Layer(0)->Left().MultiplyCount(), 1);
    RunToBar(4.01);
    EXPECT_EQ(Plug().TrackAt(0).Layer(0)->Left().MultiplyCount(), 2);
}

// After a relocation the loop sits where it would be had it played on since its take began:
// (song position - take start) mod loop length.
struct RelocationCase
{
    const char* name;
    bool follow;
    double locateBar;
};

class HostRelocation : public MusicalTime, public ::testing::WithParamInterface<RelocationCase>
{
};

TEST_P(HostRelocation, LoopPositionFollowsTheGrid)
{
    const RelocationCase& c = GetParam();
    Open(48000, 120, 512);
    Looper().Set(kQuantize, 1);
    Looper().Set(kHostPosition, c.follow ? 1.0 : 0.0);
    // Beat 1 to beat 4: a three-beat loop of 72000 samples starting at song sample 24000.
    const Take take = RecordTake(0.1, 0.8);
    ASSERT_EQ(take.start, 24000);
    ASSERT_EQ(take.length, 72000);
    RunToBar(3.3);
    const double before = Plug().TrackAt(0).Layer(0)->Left().DisplayPosition();
    Looper().Locate(static_cast<long long>(c.locateBar * SamplesPerBar()));
    Looper().Silence(512, 512);
    const double after = Plug().TrackAt(0).Layer(0)->Left().DisplayPosition();
    const long long grid =
        ((Looper().SongPosition() - take.start) % take.length + take.length) % take.length;
    if (c.follow)
    {
        EXPECT_EQ(after, static_cast<double>(grid)) << c.name;
    }
    else
    {
        EXPECT_EQ(after, std::fmod(before + 512, 72000.0)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Core, HostRelocation,
                         ::testing::Values(RelocationCase{"bar17", true, 17.0},
                                           RelocationCase{"mid_bar_back", true, 2.37},
                                           RelocationCase{"before_the_take", true, 0.0},
                                           RelocationCase{"not_following", false, 17.0}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
