/*
 * Tests the graphics layer through GuiFixture. It covers dirty-rectangle scanning with observer
 * notification, the painting order and clipping of Draw, and frame selection in bitmap strips. It
 * also covers values flowing both ways between parameters and controls, background attachment and
 * resize, the bitmap cache shared between instances, and clamping of directly drawn lines.
 * Controls are added with Attach, and most checks read pixels back with GetPoint after a Draw.
 */
#include "gui/IBitmapControl.h"
#include "gui/IKnobMultiControl.h"
#include "gui/IObserver.h"
#include "support/GuiFixture.h"

namespace
{
using GraphicsTest = GuiFixture;

// Colours are given alpha first, then red, green and blue. The frames of the fixture strip are
// expected in the order red, green, blue.
const IColor kRed(255, 255, 0, 0);
const IColor kGreen(255, 0, 255, 0);
const IColor kBlue(255, 0, 0, 255);

class CountingObserver : public IObserver
{
  public:
    // Counts notifications so the test can check that several value changes are batched into one.
    void SubjectChanged(ISubject& /*subject*/) override { ++mCalls; }
    int mCalls = 0;
};

TEST_F(GraphicsTest, DirtyScanUnitesDirtyRectanglesAndNotifiesObserversOnce)
{
    auto* a = Attach(new ProbeControl(&mPlug, IRECT(10, 10, 20, 20), TestPlug::kGain));
    Attach(new ProbeControl(&mPlug, IRECT(50, 40, 60, 45), TestPlug::kGain));
    Attach(new ProbeControl(&mPlug, IRECT(0, 60, 5, 70), TestPlug::kMode));
    CountingObserver observer;
    a->AddObserver(&observer);
    IRECT dirty;
    EXPECT_TRUE(mGraphics->IsDirty(dirty)) << "new controls start dirty";
    mGraphics->Draw(dirty);
    dirty = IRECT();
    EXPECT_FALSE(mGraphics->IsDirty(dirty));
    EXPECT_TRUE(dirty.Empty());

    // Both gain controls become dirty, and the union of (10,10,20,20) and (50,40,60,45) is
    // (10,10,60,45). The observed control changes twice but is expected to notify once, during the
    // scan.
    mGraphics->SetParameterFromPlug(TestPlug::kGain, 0.3, true);
    mGraphics->SetParameterFromPlug(TestPlug::kGain, 0.4, true);
    mGraphics->PullFromPlug();
    EXPECT_TRUE(mGraphics->IsDirty(dirty));
    EXPECT_EQ(dirty, IRECT(10, 10, 60, 45)) << "c stays out";
    EXPECT_EQ(observer.mCalls, 1) << "two changes, one notification";
    // A second scan with nothing new must not notify the observer again.
    mGraphics->IsDirty(dirty);
    EXPECT_EQ(observer.mCalls, 1);

    // Redraw pending keeps a control dirty for one more pass (hidden, values from the plug-in).
    mGraphics->Draw(dirty);
    dirty = IRECT();
    EXPECT_TRUE(mGraphics->IsDirty(dirty));
    mGraphics->Draw(dirty);
    dirty = IRECT();
    EXPECT_FALSE(mGraphics->IsDirty(dirty));
}

TEST_F(GraphicsTest, DrawPaintsOverlappingVisibleControlsInOrderInsideTheRectOnly)
{
    auto* back = Attach(new ProbeControl(&mPlug, IRECT(0, 0, 40, 40), -1, kRed));
    auto* front = Attach(new ProbeControl(&mPlug, IRECT(20, 20, 60, 60), -1, kGreen));
    auto* far = Attach(new ProbeControl(&mPlug, IRECT(80, 60, 90, 70), -1, kBlue));
    auto* hidden = Attach(new ProbeControl(&mPlug, IRECT(0, 0, 100, 80), -1, kBlue));
    hidden->Hide(true);
    // The first full draw paints every control and clears the dirty flags, and the counters are
    // then reset so that only the next partial draw is counted.
    mGraphics->Draw(IRECT(0, 0, 100, 80));
    back->mDraws = front->mDraws = far->mDraws = 0;

    // The rectangle (30,30)-(35,35) overlaps back (0..40) and front (20..60) but not far. Hidden
    // covers everything yet is skipped.
    mGraphics->Draw(IRECT(30, 30, 35, 35));
    EXPECT_EQ(back->mDraws, 1) << "overlaps the rect, drawn though not dirty";
    EXPECT_EQ(front->mDraws, 1);
    EXPECT_EQ(far->mDraws, 0);
    EXPECT_EQ(hidden->mDraws, 0);
    EXPECT_EQ(mGraphics->GetPoint(32, 32), kGreen) << "later controls paint over earlier";
    EXPECT_EQ(mGraphics->GetPoint(10, 10), kRed);

    // Drawing stays inside the rectangle being redrawn.
    back->mColor = kBlue;
    // Only the 0..10 square is repainted in blue, so (15,15) keeps the red from the earlier draw.
    mGraphics->Draw(IRECT(0, 0, 10, 10));
    EXPECT_EQ(mGraphics->GetPoint(5, 5), kBlue);
    EXPECT_EQ(mGraphics->GetPoint(15, 15), kRed);
    EXPECT_FALSE(far->IsDirty()) << "every control is cleaned";
}

TEST_F(GraphicsTest, BitmapControlsShowTheFrameForTheirValue)
{
    IBitmap strip = mGraphics->LoadIBitmap(FixtureGraphics::kFixtureBase, "x.png", 3);
    auto* bitmap = Attach(new IBitmapControl(&mPlug, 10, 10, -1, strip));
    auto* knob = Attach(new IKnobMultiControl(&mPlug, 30, 10, -1, strip));
    // The control takes the size of a single frame, 4 by 2, not the whole strip.
    EXPECT_EQ(bitmap->GetRECT(), IRECT(10, 10, 14, 12)) << "one frame's size";
    struct Case
    {
        double value;
        IColor expected;
    };
    // The expectations follow frame = value × (frames − 1) + 0.5, truncated. With 3 frames, 0.24
    // gives 0.98 and so frame 0 (red), while 0.25 gives 1.0 and so frame 1 (green). Values outside
    // 0..1 land on the end frames.
    for (const Case& c : {Case{0.0, kRed}, Case{0.24, kRed}, Case{0.25, kGreen}, Case{0.74, kGreen},
                          Case{0.75, kBlue}, Case{1.0, kBlue}, Case{5.0, kBlue}, Case{-3.0, kRed}})
    {
        bitmap->SetValue(c.value);
        knob->SetValue(c.value);
        mGraphics->Draw(IRECT(0, 0, kWidth, kHeight));
        EXPECT_EQ(mGraphics->GetPoint(11, 11), c.expected) << "bitmap at " << c.value;
        EXPECT_EQ(mGraphics->GetPoint(31, 11), c.expected) << "knob at " << c.value;
    }
    // FrameForValue counts from 1: 0.5 with 101 frames gives 50.5, which truncates to 50, so frame
    // 51. FrameSourceRow(51, 101, 4040) has 40 rows per frame, so frame 51 starts at row 50 × 40 =
    // 2000.
    const int frames[] = {
        IBitmapControl::FrameForValue(0.5, 1), IBitmapControl::FrameForValue(0.5, 101),
        IBitmapControl::FrameSourceRow(51, 101, 4040), IBitmapControl::FrameSourceRow(2, 3, 7)};
    EXPECT_EQ(frames[0], 1);
    EXPECT_EQ(frames[1], 51);
    EXPECT_EQ(frames[2], 2000);
    EXPECT_EQ(frames[3], 2) << "row rounded: 7 * 1 / 3 + 0.5";
}

TEST_F(GraphicsTest, GrayedBitmapDrawsFaintAndMissingBitmapDrawsNothing)
{
    // A black control under everything makes the grayed and missing bitmaps readable against a
    // known colour.
    Attach(new ProbeControl(&mPlug, IRECT(0, 0, kWidth, kHeight), -1, IColor(255, 0, 0, 0)));
    IBitmap strip = mGraphics->LoadIBitmap(FixtureGraphics::kFixtureBase, "x.png", 3);
    auto* grayed = Attach(new IBitmapControl(&mPlug, 10, 10, -1, strip));
    grayed->GrayOut(true);
    // Id 42 is not a fixture resource. The bitmap has no data but still carries the requested
    // frame count, and its control paints nothing, so (45,45) stays black.
    IBitmap missing = mGraphics->LoadIBitmap(42, "missing.png", 2);
    EXPECT_EQ(missing.mData, nullptr);
    EXPECT_EQ(missing.mN, 2);
    Attach(new IBitmapControl(&mPlug, IRECT(40, 40, 50, 50), -1, missing));
    mGraphics->Draw(IRECT(0, 0, kWidth, kHeight));
    EXPECT_EQ(mGraphics->GetPoint(11, 11), IColor(255, 64, 0, 0)) << "a quarter of red";
    EXPECT_EQ(mGraphics->GetPoint(45, 45), IColor(255, 0, 0, 0));
}

TEST_F(GraphicsTest, ParametersAndControlsFollowEachOther)
{
    auto* gainA = Attach(new ProbeControl(&mPlug, IRECT(0, 0, 10, 10), TestPlug::kGain));
    auto* gainB = Attach(new ProbeControl(&mPlug, IRECT(20, 0, 30, 10), TestPlug::kGain));
    auto* mode = Attach(new ProbeControl(&mPlug, IRECT(40, 0, 50, 10), TestPlug::kMode));
    // Values from the plug-in side reach the controls when the GUI pulls them.
    mGraphics->SetParameterFromPlug(TestPlug::kGain, 2.0, false);
    EXPECT_EQ(gainA->GetValue(), 0.0);
    mGraphics->PullFromPlug();
    EXPECT_DOUBLE_EQ(gainA->GetValue(), 0.2);
    EXPECT_DOUBLE_EQ(gainB->GetValue(), 0.2);
    mGraphics->SetParameterFromPlug(TestPlug::kMode, 1.0, true);
    mGraphics->SetParameterFromPlug(99, 1.0, false); // no such parameter: ignored
    mGraphics->PullFromPlug();
    EXPECT_EQ(mode->GetValue(), 1.0);

    // This is the reverse route: the parameter is changed on the plug-in side, pushed to the GUI,
    // and then pulled.
    mPlug.GetParam(TestPlug::kGain)->SetFromNormalized(0.9);
    mPlug.PushParametersToGui();
    mGraphics->PullFromPlug();
    EXPECT_DOUBLE_EQ(gainB->GetValue(), 0.9);

    mPlug.mChanged.clear();
    // SetDirty(true) sends the control's value to the plug-in and records the index in mChanged.
    // Normalized 0.5 is the plain mode value 1.0 (the menu test shows this), so the plain value
    // reads the same.
    mode->SetValue(0.5);
    mode->SetDirty(true);
    EXPECT_EQ(mPlug.GetParam(TestPlug::kMode)->Value(), 1.0);
    EXPECT_EQ(mPlug.mChanged, std::vector<int>{TestPlug::kMode});
    mode->SetValue(0.7);
    // With false, nothing is sent to the plug-in.
    mode->SetDirty(false);
    EXPECT_EQ(mPlug.GetParam(TestPlug::kMode)->Value(), 1.0) << "not sent";
}

TEST_F(GraphicsTest, BackgroundGoesUnderEveryControlAndResizeDropsThem)
{
    Attach(new ProbeControl(&mPlug, IRECT(0, 0, 10, 10)));
    // The press captures the only control, which is at index 0 at this point.
    mGraphics->OnMouseDown(5, 5, mLeft);
    // The background is inserted at index 0, spans the whole area and has no parameter (-1). This
    // shifts the probe to index 1.
    mGraphics->AttachBackground(FixtureGraphics::kFixtureBase, "bg.png");
    ASSERT_EQ(mGraphics->NControls(), 2);
    EXPECT_EQ(mGraphics->GetControl(0)->GetRECT(), IRECT(0, 0, kWidth, kHeight));
    EXPECT_EQ(mGraphics->GetControl(0)->ParamIdx(), -1);
    EXPECT_EQ(mGraphics->CapturedControlIdx(), 1) << "the capture moves with its control";
    // Resize removes every control and drops the capture, and Draw with no controls reports true.
    mGraphics->Resize(200, 150);
    EXPECT_EQ(mGraphics->NControls(), 0);
    EXPECT_EQ(mGraphics->Width(), 200);
    EXPECT_EQ(mGraphics->CapturedControlIdx(), -1);
    EXPECT_TRUE(mGraphics->Draw(IRECT(0, 0, 10, 10))) << "nothing to draw";
}

TEST_F(GraphicsTest, BitmapCacheDecodesAnIdOnceForAllInstances)
{
    const int id = FixtureGraphics::kFixtureBase + 7;
    // sLoads counts decodes across every FixtureGraphics, so the test measures its own difference
    // instead of an absolute count.
    const int before = FixtureGraphics::sLoads;
    TestPlug otherPlug;
    auto* other = new FixtureGraphics(&otherPlug, 50, 50);
    otherPlug.SetGraphics(other);
    const IBitmap first = mGraphics->LoadIBitmap(id, "a.png", 2);
    // A second instance asks for the same id with a different frame count. The pixel data is
    // shared, but the frame count is the caller's.
    const IBitmap second = other->LoadIBitmap(id, "a.png", 3);
    EXPECT_EQ(FixtureGraphics::sLoads - before, 1);
    EXPECT_EQ(first.mData, second.mData);
    EXPECT_EQ(second.mN, 3) << "the frame count is the caller's";
    EXPECT_EQ(first.mW, 4);
    EXPECT_EQ(first.mH, 6);

    IBitmap source = first;
    IBitmap scaled = mGraphics->ScaleBitmap(&source, 8, 12);
    // Rows 2..4 of the 4 by 6 strip are the middle of three 2-row frames, which is the green one.
    IRECT area(0, 2, 4, 4);
    IBitmap cropped = mGraphics->CropBitmap(&source, &area);
    ASSERT_NE(scaled.mData, nullptr);
    ASSERT_NE(cropped.mData, nullptr);
    EXPECT_EQ(cropped.mH, 2);
    IRECT dest(0, 0, 4, 2);
    mGraphics->DrawBitmap(&cropped, &dest, 0, 0);
    EXPECT_EQ(mGraphics->GetPoint(1, 1), kGreen) << "the middle frame";
    // ReleaseBitmap clears the pixel pointer of the bitmap it is given.
    mGraphics->ReleaseBitmap(&scaled);
    mGraphics->ReleaseBitmap(&cropped);
    EXPECT_EQ(scaled.mData, nullptr);
}

TEST_F(GraphicsTest, DirectLinesAreClampedToTheBitmap)
{
    // The horizontal line from -10 to 500 is clamped to columns 0..kWidth-1. The vertical line at
    // x = 500 is drawn in the last column.
    mGraphics->DrawHorizontalLine(kRed, 5, -10, 500);
    mGraphics->DrawVerticalLine(kBlue, 500, 70, 90);
    EXPECT_EQ(mGraphics->GetPoint(0, 5), kRed);
    EXPECT_EQ(mGraphics->GetPoint(kWidth - 1, 5), kRed);
    EXPECT_EQ(mGraphics->GetPoint(kWidth - 1, kHeight - 1), kBlue);
    // The row above the vertical line's start stays fully transparent, so the clamping does not
    // extend the line.
    EXPECT_EQ(mGraphics->GetPoint(kWidth - 1, 69), IColor(0, 0, 0, 0));
}
} // namespace
