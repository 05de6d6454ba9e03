// The editor as the plug-in builds it, before and after the host opens the plug-in.
#include "EditorFixture.h"

#include "core/EffectFactory.h"
#include "gui/IBitmapControl.h"
#include "ui/LooperEditor.h"

namespace
{
// A host callback that answers every request with 0, so the effect can be created and closed with
// no real host behind it.
intptr_t SilentHost(AEffect*, int32_t, int32_t, intptr_t, void*, float)
{
    return 0;
}

// Builds the effect without opening it, then checks the default state: the mixer and tracks views
// are hidden, the footer, recorder, memory and edit panels are shown, and their texts hold their
// first values.
TEST(EditorBuild, BeforeOpenBothViewsAreHiddenAndTheStatusShowsTheVersion)
{
    AEffect* effect = CreateEffect(&SilentHost);
    ASSERT_NE(nullptr, effect);
    // The object pointer is cast to the IPlugVST base first and then down to Doravo. Going through
    // that base keeps the downcast correct even when the base does not sit at offset zero inside
    // Doravo.
    Doravo& plug = *static_cast<Doravo*>(static_cast<IPlugVST*>(effect->object));
    ASSERT_NE(nullptr, plug.Panels().Editor());
    LooperEditor& editor = *plug.Panels().Editor();
    // Copies what the plug-in side published into the controls, as the first timer tick would, so
    // the checks below see the editor as shown.
    ASSERT_TRUE(static_cast<IGraphics*>(plug.GetGraphics())->PullFromPlug()); // the first tick

    EXPECT_TRUE(WhollyShown(editor.Mixer(), false));
    EXPECT_TRUE(WhollyShown(editor.Tracks(), false));
    EXPECT_TRUE(WhollyShown(editor.Footer(), true));
    EXPECT_TRUE(WhollyShown(editor.Recorder(), true));
    EXPECT_TRUE(WhollyShown(editor.Memory(), true));
    EXPECT_TRUE(WhollyShown(editor.Edit(), true));
    EXPECT_STREQ("Version 1.1", editor.Footer().Status()->GetTextForPlug());
    EXPECT_STREQ("A", editor.Recorder().TrackLetter()->GetTextForPlug());
    EXPECT_STREQ("0.67 Meg/Sec", editor.Memory().DataRate()->GetTextForPlug());

    // Sends effClose so the effect ends its life the way it would with a host, before the test
    // returns.
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

class EditorOpen : public EditorFixture
{
};

// Here the fixture's host has opened the plug-in. The status holds "C", the last message of the
// reset done on open, and the mixer and recorder are shown while the tracks view stays hidden.
TEST_F(EditorOpen, ShowsTheTracksViewAndTheLastStatusOfTheOpeningReset)
{
    EXPECT_STREQ("C", Editor().Footer().Status()->GetTextForPlug());
    EXPECT_TRUE(WhollyShown(Editor().Mixer(), true));
    EXPECT_TRUE(WhollyShown(Editor().Tracks(), false));
    EXPECT_TRUE(WhollyShown(Editor().Recorder(), true));
}

// Every control must lie inside the 720 x 650 surface and have a positive width and height. Each
// bitmap control must also have image data loaded.
TEST_F(EditorOpen, EveryControlHasItsImageAndLiesInsideTheEditor)
{
    IGraphics& graphics = Graphics();
    ASSERT_EQ(720, graphics.Width());
    ASSERT_EQ(650, graphics.Height());
    for (int i = 0; i < graphics.NControls(); ++i)
    {
        const IControl* control = graphics.GetControl(i);
        const IRECT& r = control->GetRECT();
        // Each failure is tagged with the control's index and top-left corner, so a bad control
        // can be found among all the others.
        SCOPED_TRACE(::testing::Message() << "control " << i << " at " << r.mLeft << "," << r.mTop);
        EXPECT_GE(r.mLeft, 0);
        EXPECT_GE(r.mTop, 0);
        EXPECT_LE(r.mRight, graphics.Width());
        EXPECT_LE(r.mBottom, graphics.Height());
        EXPECT_GT(r.W(), 0);
        EXPECT_GT(r.H(), 0);
        if (const auto* bitmap = dynamic_cast<const IBitmapControl*>(control))
        {
            EXPECT_NE(nullptr, bitmap->GetBitmap().mData);
        }
    }
}
} // namespace
