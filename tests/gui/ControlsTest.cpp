/*
 * Checks how the graphics layer routes mouse, wheel and key events to controls, and how controls
 * pass values to the plug. GuiFixture attaches controls to mGraphics, and events sent to mGraphics
 * are routed to a control by hit testing or by mouse capture. Probe controls record the events
 * they receive. TestPlug records begin, inform, end and change calls so that gesture bracketing
 * and host notification can be checked. A knob suite checks how drag distance, control size,
 * gearing and shift map to value changes.
 */
#include "gui/IBitmapControl.h"
#include "gui/IContactControl.h"
#include "gui/IKnobMultiControl.h"
#include "gui/ISwitchControl.h"
#include "gui/ITextControl.h"
#include "support/GuiFixture.h"

namespace
{
using ControlsTest = GuiFixture;

TEST_F(ControlsTest, HitFindingTakesTheTopmostVisibleEnabledControl)
{
    Attach(new ProbeControl(&mPlug, IRECT(0, 0, 50, 50)));
    auto* above = Attach(new ProbeControl(&mPlug, IRECT(20, 20, 70, 70)));
    auto* noTarget = Attach(new ProbeControl(&mPlug, IRECT(0, 0, 100, 80)));
    // An empty target area means the control can never be hit.
    noTarget->SetTargetArea(IRECT());
    struct Case
    {
        const char* name;
        int x;
        int y;
        int expected;
    };
    const Case overlapping[] = {{"overlap goes to the later control", 30, 30, 1},
                                {"only the lower one", 10, 10, 0},
                                {"right and bottom are exclusive", 70, 70, -1},
                                {"left and top are inclusive", 20, 20, 1},
                                {"empty target is never hit", 90, 75, -1}};
    for (const Case& c : overlapping)
    {
        // The expected value is the index of the hit control in attach order, or -1 for none.
        EXPECT_EQ(mGraphics->GetMouseControlIdx(c.x, c.y), c.expected) << c.name;
    }
    above->Hide(true);
    EXPECT_EQ(mGraphics->GetMouseControlIdx(30, 30), 0) << "hidden lets the click through";
    above->Hide(false);
    above->GrayOut(true);
    EXPECT_EQ(mGraphics->GetMouseControlIdx(30, 30), 0) << "grayed lets the click through";
}

TEST_F(ControlsTest, CapturedControlGetsDragsAndReleaseWherever)
{
    auto* knob = Attach(new ProbeControl(&mPlug, IRECT(0, 0, 20, 20)));
    auto* other = Attach(new ProbeControl(&mPlug, IRECT(50, 50, 90, 70)));
    mGraphics->OnMouseDown(10, 10, mLeft);
    mGraphics->OnMouseDrag(10, 10, mLeft); // no movement, no drag
    mGraphics->OnMouseDrag(60, 55, mLeft);
    mGraphics->OnMouseDrag(61, 50, mLeft);
    mGraphics->OnMouseUp(60, 60, mLeft);
    // Each drag is reported as the offset from the previous point, for example (60 - 10, 55 - 10)
    // = (50, 45). The captured knob gets the drags and the release even outside its rectangle.
    EXPECT_EQ(knob->mEvents, "down drag(50,45) drag(1,-5) up ");
    EXPECT_EQ(other->mEvents, "");
    // Releasing the mouse ends the capture.
    EXPECT_EQ(mGraphics->CapturedControlIdx(), -1);
    mGraphics->OnMouseDrag(70, 60, mLeft);
    EXPECT_EQ(other->mEvents, "") << "no drag without capture";
    // The key goes to the control under the point without any capture.
    mGraphics->OnKeyDown(60, 60, 7);
    EXPECT_EQ(other->mEvents, "key7 ");
}

TEST_F(ControlsTest, SwitchStepsThroughItsFramesAndWraps)
{
    IBitmap threeFrames = mGraphics->LoadIBitmap(FixtureGraphics::kFixtureBase, "x.png", 3);
    auto* three = Attach(new ISwitchControl(&mPlug, 0, 0, TestPlug::kMode, threeFrames));
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i)
    {
        mGraphics->OnMouseDown(1, 1, mLeft);
        mGraphics->OnMouseUp(1, 1, mLeft);
        seen.push_back(three->GetValue());
    }
    // Three frames step by 0.5, and after 1.0 the value wraps back to 0.
    EXPECT_EQ(seen, (std::vector<double>{0.5, 1.0, 0.0, 0.5}));
    EXPECT_EQ(mPlug.GetParam(TestPlug::kMode)->Value(), 1.0) << "the parameter follows";

    IBitmap oneFrame = mGraphics->LoadIBitmap(FixtureGraphics::kFixtureBase, "x.png", 1);
    auto* single = Attach(new ISwitchControl(&mPlug, 50, 0, -1, oneFrame));
    mGraphics->OnMouseDown(51, 1, mLeft);
    // With a single frame, each press toggles the value between 0 and 1.
    EXPECT_EQ(single->GetValue(), 1.0);
    mGraphics->OnMouseDown(51, 1, mLeft);
    EXPECT_EQ(single->GetValue(), 0.0);
}

TEST_F(ControlsTest, ContactIsOnOnlyWhilePressedAndBracketsTheGesture)
{
    IBitmap bitmap = mGraphics->LoadIBitmap(FixtureGraphics::kFixtureBase, "x.png", 2);
    auto* contact = Attach(new IContactControl(&mPlug, 0, 0, TestPlug::kSwitch, bitmap));
    mGraphics->OnMouseDown(1, 1, mLeft);
    EXPECT_EQ(contact->GetValue(), 1.0);
    EXPECT_EQ(mPlug.GetParam(TestPlug::kSwitch)->Value(), 1.0);
    // The release is far outside the contact but still turns it off.
    mGraphics->OnMouseUp(30, 30, mLeft);
    EXPECT_EQ(contact->GetValue(), 0.0);
    EXPECT_EQ(mPlug.GetParam(TestPlug::kSwitch)->Value(), 0.0);
    EXPECT_EQ(mPlug.mBegun, std::vector<int>{TestPlug::kSwitch});
    EXPECT_EQ(mPlug.mEnded, std::vector<int>{TestPlug::kSwitch});
    // The host is informed once for the press and once for the release.
    EXPECT_EQ(mPlug.mInformed, (std::vector<int>{TestPlug::kSwitch, TestPlug::kSwitch}));
}

// A knob of any size; what it looks like does not matter here.
class PlainKnob : public IKnobControl
{
  public:
    using IKnobControl::IKnobControl;
    bool Draw(IGraphics* /*graphics*/) override { return true; }
};

struct DragCase
{
    const char* name;
    IKnobControl::Direction direction;
    bool shift;
    int dx;
    int dy;
    double expected;
};

class KnobGearing : public GuiFixture, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(KnobGearing, MovesByDistanceOverSizeAndGearing)
{
    const DragCase& c = GetParam();
    // 40 high, 20 wide, gearing 4, starting from 0.5.
    auto* knob =
        Attach(new PlainKnob(&mPlug, IRECT(0, 0, 20, 40), TestPlug::kGain, c.direction, 4.0));
    knob->SetValue(0.5);
    IMouseMod mod = mLeft;
    mod.mShift = c.shift;
    mGraphics->OnMouseDown(5, 5, mod);
    mGraphics->OnMouseDrag(5 + c.dx, 5 + c.dy, mod);
    EXPECT_NEAR(knob->GetValue(), c.expected, 1e-12) << c.name;
    // The gain parameter maps the normalised 0..1 onto 0..10.
    EXPECT_NEAR(mPlug.GetParam(TestPlug::kGain)->Value(), knob->GetValue() * 10.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Knob, KnobGearing,
    ::testing::Values(
        DragCase{"up increases", IKnobControl::kVertical, false, 0, -16, 0.6},
        DragCase{"down decreases", IKnobControl::kVertical, false, 30, 8, 0.45},
        DragCase{"shift is ten times finer", IKnobControl::kVertical, true, 0, -16, 0.51},
        DragCase{"horizontal uses the width", IKnobControl::kHorizontal, false, 8, -50, 0.6},
        DragCase{"clamped at the top", IKnobControl::kVertical, false, 0, -400, 1.0}));

TEST_F(ControlsTest, WheelStepsAreFineWithModifiersAndClamped)
{
    auto* control = Attach(new ProbeControl(&mPlug, IRECT(0, 0, 20, 20), TestPlug::kGain));
    control->SetValue(0.5);
    mGraphics->OnMouseWheel(5, 5, IMouseMod{}, 1);
    // A plain wheel step moves the value by 0.01.
    EXPECT_NEAR(control->GetValue(), 0.51, 1e-12);
    mGraphics->OnMouseWheel(5, 5, IMouseMod{false, false, true, false, false}, 1);
    // With either of the two modifier flags set, a step moves the value by 0.001.
    EXPECT_NEAR(control->GetValue(), 0.511, 1e-12);
    mGraphics->OnMouseWheel(5, 5, IMouseMod{false, false, false, true, false}, -1);
    EXPECT_NEAR(control->GetValue(), 0.510, 1e-12);
    mGraphics->OnMouseWheel(5, 5, IMouseMod{}, 100);
    // A hundred steps would pass 1.0, so the value is clamped.
    EXPECT_EQ(control->GetValue(), 1.0);
    EXPECT_EQ(mPlug.GetParam(TestPlug::kGain)->Value(), 10.0);
}

TEST_F(ControlsTest, FirstValueFromPlugBecomesTheDefaultThatDoubleClickRestores)
{
    auto* control = Attach(new ProbeControl(&mPlug, IRECT(0, 0, 20, 20), TestPlug::kGain));
    mGraphics->OnMouseDblClick(5, 5, mLeft);
    EXPECT_EQ(control->GetValue(), 0.0) << "no default yet: nothing happens";
    mGraphics->SetParameterFromPlug(TestPlug::kGain, 2.5, false);
    mGraphics->PullFromPlug();
    mGraphics->SetParameterFromPlug(TestPlug::kGain, 7.5, false);
    mGraphics->PullFromPlug();
    // Only the first value from the plug, 2.5 of 10, becomes the default, while later values only
    // move the control.
    EXPECT_EQ(control->GetDefaultValue(), 0.25);
    EXPECT_EQ(control->GetValue(), 0.75);
    // Without double-click-as-click, a double click restores the default and returns false.
    EXPECT_FALSE(mGraphics->OnMouseDblClick(5, 5, mLeft));
    EXPECT_EQ(control->GetValue(), 0.25);
    EXPECT_NEAR(mPlug.GetParam(TestPlug::kGain)->Value(), 2.5, 1e-12);
}

TEST_F(ControlsTest, DoubleClickAsClickCapturesAndOpensTheGesture)
{
    auto* control = Attach(new ProbeControl(&mPlug, IRECT(0, 0, 20, 20), TestPlug::kGain));
    control->SetDblAsClick(true);
    EXPECT_TRUE(mGraphics->OnMouseDblClick(5, 5, mLeft));
    EXPECT_EQ(mGraphics->CapturedControlIdx(), 0);
    mGraphics->OnMouseUp(5, 5, mLeft);
    EXPECT_EQ(control->mEvents, "down up ");
    // The press and release open and close the gesture as a matching pair.
    EXPECT_EQ(mPlug.mBegun.size(), mPlug.mEnded.size());
}

TEST_F(ControlsTest, EditorOnlyParametersNeverReachTheHost)
{
    auto* view = Attach(new ProbeControl(&mPlug, IRECT(0, 0, 20, 20), TestPlug::kEditorOnly));
    auto* gain = Attach(new ProbeControl(&mPlug, IRECT(30, 0, 50, 20), TestPlug::kGain));
    mPlug.mChanged.clear();
    mGraphics->OnMouseDown(5, 5, mLeft);
    view->SetValue(1.0);
    view->SetDirty(true);
    mGraphics->OnMouseUp(5, 5, mLeft);
    EXPECT_TRUE(mPlug.mBegun.empty());
    EXPECT_TRUE(mPlug.mInformed.empty());
    EXPECT_TRUE(mPlug.mEnded.empty());
    // The change still reaches the plug's change handler even though the host is never told.
    EXPECT_EQ(mPlug.mChanged, std::vector<int>{TestPlug::kEditorOnly}) << "still dispatched";
    EXPECT_EQ(mPlug.GetParam(TestPlug::kEditorOnly)->Value(), 1.0);

    gain->SetValue(0.3);
    gain->SetDirty(true);
    EXPECT_EQ(mPlug.mInformed, std::vector<int>{TestPlug::kGain});
}

TEST_F(ControlsTest, TextControlMarksDirtyOnlyForNewTextAndGraysItsColour)
{
    const IText style(14, IColor(255, 200, 100, 50), "Arial", IText::kStyleNormal,
                      IText::kAlignLeft);
    auto* text = Attach(new ITextControl(&mPlug, IRECT(0, 0, 60, 20), style, "Stop"));
    Redraw();
    text->SetTextFromPlug("Stop");
    // Setting the same text again does not mark the control dirty.
    EXPECT_FALSE(text->IsDirty());
    text->SetTextFromPlug("Play");
    EXPECT_TRUE(text->IsDirty());
    EXPECT_STREQ(text->GetTextForPlug(), "Play");
    text->GrayOut(true);
    EXPECT_EQ(text->GetIText().mColor, IColor(255, 72, 0, 0));
    text->GrayOut(false);
    EXPECT_EQ(text->GetIText().mColor, IColor(255, 200, 100, 50));
    // A text control has no parameter bound to it.
    EXPECT_EQ(text->ParamIdx(), -1);
}

TEST_F(ControlsTest, RightClickPromptsOnlyWhenBoundAndAllowed)
{
    auto* unbound = Attach(new ProbeControl(&mPlug, IRECT(0, 0, 20, 20)));
    auto* bound = Attach(new ProbeControl(&mPlug, IRECT(30, 0, 50, 20), TestPlug::kGain));
    mGraphics->OnMouseDown(5, 5, mRight);
    // A right click on a control with no parameter asks for nothing.
    EXPECT_FALSE(unbound->IsRedrawPending());
    bound->DisablePrompt(true);
    mGraphics->OnMouseDown(35, 5, mRight);
    EXPECT_FALSE(bound->IsRedrawPending());
    bound->DisablePrompt(false);
    mGraphics->OnMouseDown(35, 5, mRight);
    // A pending redraw is the sign that a prompt was requested.
    EXPECT_TRUE(bound->IsRedrawPending()) << "asked the graphics (no window: nothing opens)";
    EXPECT_FALSE(mGraphics->TextEntryOpen());
}
} // namespace
