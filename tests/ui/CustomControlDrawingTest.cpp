// What the looper's own controls draw, checked pixel by pixel on small off-screen surfaces.
#include "TakeFixture.h"

#include "gui/IGraphicsX11.h"
#include "ui/IntegerTextDisplayControl.h"
#include "ui/LayerThumbnail.h"
#include "ui/TextStyleTable.h"
#include "ui/WaveformDisplay.h"

#include <gtest/gtest.h>

namespace
{
const IColor kBackdrop(255, 0, 0, 64);

// Paints the whole surface in one colour, under the control being tested.
class Backdrop : public IControl
{
  public:
    Backdrop(const IRECT& rect) : IControl(nullptr, rect) {}
    bool Draw(IGraphics* graphics) override
    {
        IRECT r = mRECT;
        return graphics->FillIRect(kBackdrop, &r);
    }
};

// A surface with a backdrop, drawn whole on demand. No window is opened.
class Surface
{
  public:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 40;

    Surface() : mGraphics(nullptr, kWidth, kHeight)
    {
        mGraphics.PrepDraw();
        mGraphics.AttachControl(new Backdrop(IRECT(0, 0, kWidth, kHeight)));
    }
    template <typename Control> Control* Attach(Control* control)
    {
        mGraphics.AttachControl(control);
        return control;
    }
    void Draw() { mGraphics.Draw(IRECT(0, 0, kWidth, kHeight)); }
    IColor At(int x, int y) { return mGraphics.GetPoint(x, y); }

  private:
    IGraphicsX11 mGraphics;
};

// The height of the bar in column x of a waveform whose bottom edge is bottom - 1: how many
// pixels above the outline's bottom row carry the colour.
int BarHeight(Surface& surface, int x, int top, int bottom, const IColor& colour)
{
    int height = 0;
    for (int y = bottom - 2; y > top && surface.At(x, y) == colour; --y)
    {
        ++height;
    }
    return height;
}

TEST(WaveformDrawing, OutlineAndOneBarPerColumnStandingOnTheBottom)
{
    Surface surface;
    const IRECT rect(10, 10, 18, 26); // 8 columns, 16 rows
    WaveformDisplay* waveform = surface.Attach(new WaveformDisplay(nullptr, rect));
    const double samples[] = {0.0, 0.5, 1.0, -1.0, 7.0, -0.25, 0.0, 0.0};
    std::copy(std::begin(samples), std::end(samples), waveform->Samples());
    waveform->SetDirty(false);
    surface.Draw();

    const IColor white = WaveformDisplay::kColour;
    for (int x = rect.mLeft; x < rect.mRight; ++x)
    {
        EXPECT_EQ(white, surface.At(x, rect.mTop)) << "top edge at " << x;
        EXPECT_EQ(white, surface.At(x, rect.mBottom - 1)) << "bottom edge at " << x;
    }
    EXPECT_EQ(kBackdrop, surface.At(rect.mLeft - 1, rect.mTop + 5));
    EXPECT_EQ(kBackdrop, surface.At(rect.mRight, rect.mTop + 5));
    // A bar of amplitude a covers trunc(16 a) rows up from the bottom, the outline's row
    // included; the scan starts above that row and stops below the top edge.
    const int expected[] = {0, 7, 14, 14, 14, 3};
    for (int i = 1; i < 6; ++i)
    {
        EXPECT_EQ(expected[i], BarHeight(surface, rect.mLeft + i, rect.mTop, rect.mBottom, white))
            << "column " << i;
    }
    EXPECT_EQ(kBackdrop, surface.At(rect.mLeft + 1, rect.mBottom - 10));
}

TEST(WaveformDrawing, ASilentOrClearedWaveformIsOnlyAnOutlineAndGreyWhenGreyed)
{
    Surface surface;
    const IRECT rect(10, 10, 90, 26);
    WaveformDisplay* waveform = surface.Attach(new WaveformDisplay(nullptr, rect));
    std::fill_n(waveform->Samples(), waveform->Columns(), 0.8);
    waveform->Clear();
    waveform->GrayOut(true);
    surface.Draw();
    EXPECT_EQ(WaveformDisplay::kGreyedColour, surface.At(rect.mLeft, rect.mTop));
    for (int x = rect.mLeft + 1; x < rect.mRight - 1; ++x)
    {
        ASSERT_EQ(kBackdrop, surface.At(x, rect.mBottom - 2)) << "column " << x;
    }
}

TEST(ThumbnailDrawing, TicksCentreLineSegmentAndStartMarker)
{
    TakeFixture f;
    f.Record(8000);
    f.Run(1000);
    f.Record(2000, sovel::RecordLength::MatchTrack);
    f.track.UndoLayer();

    Surface surface;
    const IRECT rect(10, 10, 100, 24);
    LayerThumbnail* longest = surface.Attach(new LayerThumbnail(nullptr, rect));
    longest->SetSpan(ThumbnailLayoutOf::Measure(&f.track, 0));
    const IRECT redoRect(10, 25, 100, 39);
    LayerThumbnail* redo = surface.Attach(new LayerThumbnail(nullptr, redoRect));
    redo->SetSpan(ThumbnailLayoutOf::Measure(&f.track, 1));
    surface.Draw();

    const int mid = rect.mTop + rect.H() / 2;
    EXPECT_EQ(LayerThumbnail::kTickColour, surface.At(rect.mLeft + 1, rect.mTop));
    EXPECT_EQ(LayerThumbnail::kTickColour, surface.At(rect.mRight - 1, rect.mBottom - 1));
    EXPECT_EQ(LayerThumbnail::kTickColour, surface.At(rect.mLeft + 2, mid));
    // The longest layer fills the inner area from its red start marker on.
    EXPECT_EQ(LayerThumbnail::kMarkerColour, surface.At(rect.mLeft + 3, rect.mTop + 1));
    EXPECT_EQ(LayerThumbnail::kMarkerColour, surface.At(rect.mLeft + 4, rect.mBottom - 2));
    EXPECT_EQ(LayerThumbnail::kActiveColour, surface.At(rect.mLeft + 5, rect.mTop + 3));
    EXPECT_EQ(LayerThumbnail::kActiveColour, surface.At(rect.mRight - 3, rect.mBottom - 3));
    EXPECT_EQ(kBackdrop, surface.At(rect.mLeft + 5, rect.mTop + 2));

    // The redo take started 1000 of 8000 samples in: column 10 of 86, 21 columns long.
    const int start = redoRect.mLeft + 3 + 10;
    EXPECT_EQ(LayerThumbnail::kMarkerColour, surface.At(start, redoRect.mTop + 3));
    EXPECT_EQ(LayerThumbnail::kRedoColour, surface.At(start + 2, redoRect.mTop + 3));
    EXPECT_EQ(LayerThumbnail::kRedoColour, surface.At(start + 20, redoRect.mTop + 3));
    EXPECT_EQ(kBackdrop, surface.At(start + 21, redoRect.mTop + 3));
    EXPECT_EQ(kBackdrop, surface.At(start - 1, redoRect.mTop + 3));

    // A row measured again once its layer is gone draws nothing.
    f.track.ClearTrack();
    longest->SetSpan(ThumbnailLayoutOf::Measure(&f.track, 0));
    redo->SetSpan(ThumbnailLayoutOf::Measure(&f.track, 1));
    surface.Draw();
    EXPECT_EQ(kBackdrop, surface.At(rect.mLeft + 1, rect.mTop));
    EXPECT_EQ(kBackdrop, surface.At(start, redoRect.mTop + 3));
}

TEST(LayerNumberDrawing, OnlyTheMarkedNumberCarriesTheSquare)
{
    Surface surface;
    const IText style = TextStyleTable::StyleOf(10);
    auto* marked =
        surface.Attach(new IntegerTextDisplayControl(nullptr, IRECT(10, 4, 34, 18), style));
    auto* plain =
        surface.Attach(new IntegerTextDisplayControl(nullptr, IRECT(10, 20, 34, 34), style));
    marked->SetNumber(12);
    marked->SetMarked(true);
    plain->SetNumber(3);
    EXPECT_STREQ("12", marked->GetTextForPlug());
    surface.Draw();

    // The square spans (10, 9)..(13, 12) around the row's centre at y 11.
    const IColor white(255, 255, 255, 255);
    EXPECT_EQ(white, surface.At(10, 9));
    EXPECT_EQ(white, surface.At(13, 12));
    EXPECT_EQ(kBackdrop, surface.At(11, 10));
    EXPECT_EQ(kBackdrop, surface.At(10, 25));
    EXPECT_EQ(kBackdrop, surface.At(13, 28));
}
} // namespace
