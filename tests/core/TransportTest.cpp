// The transport: play, pause and stop, following the host's transport, and Panic.
#include "tests/support/LooperHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The member order matters: mHost is declared before mLooper, so the host exists when the looper
// is built from it in the default member initializer.
class Transport : public ::testing::Test
{
  protected:
    Doravo& Plug() { return mLooper.Plug(); }
    StubHost mHost;
    LooperHost mLooper{mHost};
};

TEST_F(Transport, PlayPauseAndStop)
{
    // A fresh looper starts stopped.
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kStopped);
    mLooper.Set(kPlay, 1);
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kPlaying);
    // Play acts as a button: the handler acts, then puts the parameter back, so a host or editor
    // reading it sees it released.
    EXPECT_EQ(mLooper.Value(kPlay), 0.0); // the stored value returns to 0 at once
    mLooper.Set(kPause, 1);
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kPaused);
    // Releasing pause from the playing state resumes playback.
    mLooper.Set(kPause, 0);
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kPlaying);
    mLooper.Set(kStop, 1);
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kStopped);
    // Unpausing after a stop returns to stopped, not to playing.
    mLooper.Set(kPause, 1);
    mLooper.Set(kPause, 0);
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kStopped);
}

TEST_F(Transport, StopCommitsARunningTake)
{
    // kRecLength 1 selects free length, so the take runs until it is stopped instead of ending at
    // a set length.
    mLooper.Set(kRecLength, 1);
    mLooper.Set(kRecord, 1.0);
    mLooper.Run(2000, 500, [](long long, int) { return 0.1; });
    // Stop is sent with 0, so the handler acts whatever value arrives; the running take is
    // committed as one active layer on track 0, not dropped.
    mLooper.Set(kStop, 0.0); // acts on release too
    EXPECT_FALSE(Plug().IsRecording());
    EXPECT_EQ(Plug().TrackAt(0).ActiveLayers(), 1);
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kStopped);
}

// While paused or stopped the outputs carry silence, whatever the host left in its buffers.
TEST_F(Transport, OutputsAreSilentWhilePausedOrStopped)
{
    // Each pass starts playing, enters stop or pause, and fills every output with 0.75 first, so a
    // zero afterwards proves the looper wrote silence rather than leaving the host's buffers as
    // they were.
    for (int state : {kStop, kPause})
    {
        mLooper.Set(kPlay, 1);
        mLooper.Set(state, 1);
        for (int c = 0; c < LooperHost::kOutputs; ++c)
        {
            // Out returns a const vector, so the test casts constness away to write into the
            // buffer the looper will fill.
            std::fill(const_cast<std::vector<double>&>(mLooper.Out(c)).begin(),
                      const_cast<std::vector<double>&>(mLooper.Out(c)).end(), 0.75);
        }
        mLooper.Run(256, 256, [](long long, int) { return 0.5; });
        for (int c = 0; c < LooperHost::kOutputs; ++c)
        {
            EXPECT_EQ(*std::max_element(mLooper.Out(c).begin(), mLooper.Out(c).begin() + 256), 0.0)
                << "state " << state << " channel " << c;
        }
        // The state is released so that the next pass starts again from play.
        mLooper.Set(state, 0);
    }
}

TEST_F(Transport, HostSyncFollowsTheHostsStartsAndStops)
{
    // With host sync on, the looper stays stopped until the stub host reports its transport
    // playing, and it checks this on each processed block.
    mLooper.Set(kHostSync, 1);
    mLooper.Silence(64);
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kStopped);
    mHost.transportPlaying = true;
    mLooper.Silence(64);
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kPlaying);
    // Starting from the host leaves the status text empty, unlike pressing Play.
    EXPECT_STREQ(Plug().StatusText(), ""); // no status text for host sync
    mLooper.Set(kRecLength, 1);
    mLooper.Set(kRecord, 1.0);
    mLooper.Silence(1000);
    // A host stop ends the free-length take started above and commits it, just as pressing Stop
    // does.
    mHost.transportPlaying = false;
    mLooper.Silence(64);
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kStopped);
    EXPECT_FALSE(Plug().IsRecording());
    EXPECT_EQ(Plug().TrackAt(0).ActiveLayers(), 1);
}

TEST_F(Transport, SwitchingHostSyncOnWhileTheHostPlaysWaitsForTheNextStart)
{
    // The host is already playing when sync is switched on, so there is no start for the looper to
    // follow; it waits for the host to stop and start again.
    mHost.transportPlaying = true;
    mLooper.Silence(64);
    mLooper.Set(kHostSync, 1);
    mLooper.Silence(64);
    EXPECT_EQ(Plug().PlayState(), sovel::PlayState::kStopped);
}

TEST(TransportWithoutTimeInfo, HostSyncStartsOnlyInTheFirstBlockAndNeverStops)
{
    StubHost host;
    // Without time info the looper cannot see the host stop, so it starts on the first block and a
    // later Stop holds for ten further blocks.
    host.giveTimeInfo = false;
    LooperHost looper(host);
    looper.Set(kHostSync, 1);
    looper.Silence(64);
    EXPECT_EQ(looper.Plug().PlayState(), sovel::PlayState::kPlaying);
    looper.Set(kStop, 1);
    looper.Silence(64 * 10);
    EXPECT_EQ(looper.Plug().PlayState(), sovel::PlayState::kStopped);
}

TEST_F(Transport, PanicClearsEveryTrackAndFocusesTrackA)
{
    // Focus sync is off, so the record focus stays on track 2 while the play selection moves to
    // track 1. Panic must reset both of them back to 0.
    mLooper.Set(kFocusSync, 0);
    mLooper.Set(kRecLength, 1);
    mLooper.Set(kRecArmFirst + 2, 1);
    mLooper.Set(kRecord, 1.0);
    // A take of 40000 samples on track 2 gives it a layer of its own, and the second take on the
    // newly focused track is still running when Panic comes.
    mLooper.Silence(40000); // 20 blocks per channel
    mLooper.Set(kRecord, 0.0);
    mLooper.Set(kPlaySelectFirst + 1, 1);
    mLooper.Set(kRecord, 1.0);
    mLooper.Silence(1000);
    mLooper.Press(kPanic);
    EXPECT_FALSE(Plug().IsRecording());
    EXPECT_EQ(Plug().PlayTrack(), 0);
    EXPECT_EQ(Plug().RecordTrack(), 0);
    EXPECT_STREQ(Plug().StatusText(), "Panic");
    // Panic asks for a trim of the pool, and the request is cleared only after later blocks have
    // run.
    EXPECT_TRUE(Plug().Pool().TrimRequested());
    for (int t = 0; t < Doravo::kTrackCount; ++t)
    {
        EXPECT_EQ(Plug().TrackAt(t).LayerCount(), 0);
        EXPECT_FALSE(Plug().TrackAt(t).IsRecording());
        EXPECT_EQ(Plug().FocusLayer(t), 0);
    }
    // The smoother's state is zeroed as well, so no ramp from before Panic carries over into the
    // next output.
    EXPECT_EQ(Plug().Smoother().state, 0.0);
    // The cleared layers' memory went to the memory worker in one step: the pool counts only
    // the four new pending layers' blocks and its free list.
    EXPECT_EQ(Plug().Pool().TotalBlocks(), 2 * Doravo::kTrackCount + Plug().Pool().FreeBlocks());
    // After 100 blocks of 64 samples the trim has run: the request is cleared and the free list
    // has shrunk to at most 32 blocks.
    mLooper.Silence(64 * 100);
    EXPECT_FALSE(Plug().Pool().TrimRequested());
    EXPECT_LE(Plug().Pool().FreeBlocks(), 32);
}
} // namespace
