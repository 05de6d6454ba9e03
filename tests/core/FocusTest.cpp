// Play and record track focus, focus sync, and the view switches.
#include "tests/support/LooperHost.h"

#include <gtest/gtest.h>

namespace
{
class Focus : public ::testing::Test
{
  protected:
    // Each test starts from a fresh instance built in the member initializer below.
    Doravo& Plug() { return mLooper.Plug(); }
    StubHost mHost;
    LooperHost mLooper{mHost};
};

TEST_F(Focus, RecordNavigationWrapsAndDragsThePlayTrackUnderFocusSync)
{
    mLooper.Set(kRecArmFirst + 3, 1);
    // Focus sync starts on, so arming a track also moves the play focus to it.
    EXPECT_EQ(Plug().PlayTrack(), 3);
    // Stepping past the last of the four tracks wraps to track 0.
    mLooper.Press(kRecNext);
    EXPECT_EQ(Plug().RecordTrack(), 0);
    EXPECT_EQ(Plug().PlayTrack(), 0);
    EXPECT_STREQ(Plug().StatusText(), "Next");
    mLooper.Set(kFocusSync, 0);
    // With focus sync off, the record focus wraps back from 0 to 3 while the play track stays put.
    mLooper.Press(kRecPrev);
    EXPECT_EQ(Plug().RecordTrack(), 3);
    EXPECT_EQ(Plug().PlayTrack(), 0);
    // Play navigation wraps on its own and leaves the record track alone.
    mLooper.Press(kPlayPrev);
    EXPECT_EQ(Plug().PlayTrack(), 3);
    mLooper.Press(kPlayNext);
    EXPECT_EQ(Plug().PlayTrack(), 0);
    EXPECT_EQ(Plug().RecordTrack(), 3);
}

TEST_F(Focus, ExactlyOneTrackIsAlwaysArmed)
{
    mLooper.Set(kRecArmFirst + 1, 1);
    mLooper.Set(kRecArmFirst + 1, 0); // releasing the armed track re-arms it
    EXPECT_EQ(Plug().RecordTrack(), 1);
    EXPECT_STREQ(Plug().StatusText(), "Arm");
    mLooper.Set(kHostSync, 0);
    // After host sync is switched off the status line shows "Free Play", not "Arm".
    mLooper.Set(kRecArmFirst + 2, 0); // releasing another track does nothing
    EXPECT_EQ(Plug().RecordTrack(), 1);
    EXPECT_STREQ(Plug().StatusText(), "Free Play");
    // Exactly one arm switch reads 1, the one on the armed track.
    for (int t = 0; t < Doravo::kTrackCount; ++t)
    {
        EXPECT_EQ(mLooper.Value(kRecArmFirst + t), t == 1 ? 1.0 : 0.0);
    }
}

TEST_F(Focus, ChangingTheRecordTrackDuringATakeContinuesOnTheNewTrack)
{
    mLooper.Set(kRecLength, 1);
    mLooper.Set(kReplace, 1.0);
    mLooper.Silence(3000);
    // The replace take started on track 0 is committed there as a layer, and recording carries on
    // on track 1.
    mLooper.Press(kRecNext);
    EXPECT_TRUE(Plug().IsRecording());
    EXPECT_TRUE(Plug().IsReplacing());
    EXPECT_EQ(Plug().TrackAt(0).ActiveLayers(), 1); // committed on the old track
    EXPECT_TRUE(Plug().TrackAt(1).IsRecording());
}

TEST_F(Focus, InspectSwitchesToTheLayersViewOfThatTrack)
{
    EXPECT_TRUE(Plug().TracksViewVisible());
    mLooper.Set(kInspectFirst + 1, 1);
    EXPECT_TRUE(Plug().LayersViewVisible());
    EXPECT_EQ(Plug().PlayTrack(), 1);
    EXPECT_EQ(mLooper.Value(kInspectFirst + 1), 1.0);
    // The two view switches always read back as opposites.
    EXPECT_EQ(mLooper.Value(kLayersView), 1.0);
    EXPECT_EQ(mLooper.Value(kTracksView), 0.0);
    mLooper.Set(kInspectFirst + 1, 0);
    EXPECT_TRUE(Plug().TracksViewVisible());
    EXPECT_EQ(mLooper.Value(kTracksView), 1.0);
}

TEST_F(Focus, LayerNavigationWrapsOverActiveLayers)
{
    mLooper.Set(kRecLength, 1);
    for (int i = 0; i < 3; ++i)
    {
        mLooper.Set(kRecord, 1.0);
        mLooper.Silence(1000);
        mLooper.Set(kRecord, 0.0);
    }
    // Three takes give layers 1 to 3, and the focus starts on the newest.
    EXPECT_EQ(Plug().FocusLayer(0), 3);
    mLooper.Press(kLayerUp);
    // Up from the top layer wraps to layer 1, and down from there wraps back to 3.
    EXPECT_EQ(Plug().FocusLayer(0), 1);
    mLooper.Press(kLayerDown);
    EXPECT_EQ(Plug().FocusLayer(0), 3);
    mLooper.Press(kLayerPrev);
    EXPECT_EQ(Plug().FocusLayer(0), 2);
    mLooper.Press(kLayerNext);
    EXPECT_EQ(Plug().FocusLayer(0), 3);
    mLooper.Set(kPlaySelectFirst + 1, 1); // an empty track
    mLooper.Press(kLayerUp);
    // On a track with no layers the focus stays at 0 whatever the navigation.
    EXPECT_EQ(Plug().FocusLayer(1), 0);
}
} // namespace
