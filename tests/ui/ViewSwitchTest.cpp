// Switching between the tracks view and the layers view, as the view buttons, the inspect
// switches and the track selectors do it.
#include "EditorFixture.h"

namespace
{
class ViewSwitch : public EditorFixture
{
  protected:
    // The panel shows with its layer editor and its three slivers (the layer list's rows
    // follow the layers and are checked elsewhere).
    ::testing::AssertionResult PanelShown(int track)
    {
        TrackPanel& panel = PanelOf(track);
        if (!panel.IsVisible() || !panel.LayerEditor().IsVisible() ||
            panel.Progress()->IsHidden() || panel.LayerEditor().Progress()->IsHidden())
        {
            return ::testing::AssertionFailure() << "panel " << track << " is not shown";
        }
        for (int i = 0; i < TrackPanel::kSliverCount; ++i)
        {
            ::testing::AssertionResult sliver = WhollyShown(panel.Sliver(i), true);
            if (!sliver)
            {
                return sliver << " (sliver " << i << " of panel " << track << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }
    int VisibleViews() { return Editor().Mixer().IsVisible() + Editor().Tracks().IsVisible(); }
};

TEST_F(ViewSwitch, LayersButtonShowsOnlyThePlayTracksPanelAndTracksButtonHidesItAgain)
{
    mLooper.Set(kLayersView, 1.0);
    EXPECT_EQ(1, VisibleViews());
    EXPECT_TRUE(WhollyShown(Editor().Mixer(), false));
    EXPECT_TRUE(PanelShown(0));
    for (int t = 1; t < 4; ++t)
    {
        EXPECT_TRUE(WhollyShown(PanelOf(t), false)) << "panel " << t;
    }

    mLooper.Set(kTracksView, 1.0);
    EXPECT_EQ(1, VisibleViews());
    EXPECT_TRUE(WhollyShown(Editor().Mixer(), true));
    EXPECT_TRUE(WhollyShown(Editor().Tracks(), false));
}

TEST_F(ViewSwitch, ClickingTrackBsInspectSwitchShowsItsLayersAndClickingAgainReturns)
{
    // Strip B's inspect switch sits at (180 + 30, 292).
    ClickAt(180 + 30 + 5, 292 + 5);
    EXPECT_EQ(1, Plug().PlayTrack());
    EXPECT_EQ(1, VisibleViews());
    EXPECT_TRUE(PanelShown(1));
    EXPECT_TRUE(WhollyShown(PanelOf(0), false));

    // In the layers view the same switch is track B's own, left of its letter.
    ClickAt(32 + 80 + 5, 292 + 5);
    EXPECT_TRUE(Editor().Mixer().IsVisible());
    EXPECT_TRUE(WhollyShown(Editor().Tracks(), false));
}

TEST_F(ViewSwitch, TheRecorderHidesInTheLayersViewWhileAnotherTrackIsArmed)
{
    mLooper.Set(kFocusSync, 0.0);
    mLooper.Set(kLayersView, 1.0);
    EXPECT_TRUE(Editor().Recorder().IsVisible());
    mLooper.Press(kPlayNext);
    EXPECT_TRUE(PanelShown(1));
    EXPECT_TRUE(WhollyShown(Editor().Recorder(), false));
    mLooper.Press(kRecNext);
    EXPECT_TRUE(WhollyShown(Editor().Recorder(), true));
    EXPECT_STREQ("B", Editor().Recorder().TrackLetter()->GetTextForPlug());

    mLooper.Press(kRecNext);
    mLooper.Set(kTracksView, 1.0);
    EXPECT_TRUE(WhollyShown(Editor().Recorder(), true));
}
} // namespace
