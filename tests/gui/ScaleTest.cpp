// The editor at 150 % and 200 %: editor coordinates map to whole window pixels and back, and
// the surface draws bitmaps (the artwork drawn for the scale), fills and text at the scale while
// the controls keep the editor's own coordinates.
#include "draw/MemoryBitmap.h"
#include "gui/EditorScale.h"
#include "gui/IBitmapControl.h"
#include "gui/ITextControl.h"
#include "support/GuiFixture.h"

#include <cmath>
#include <limits>

namespace
{
TEST(EditorScale, EveryWindowPixelMapsBackToTheEditorPixelWhoseAreaHoldsIt)
{
    for (const int percent : EditorScale::kChoices)
    {
        for (int x = -5; x <= 800; ++x)
        {
            const int first = EditorScale::Scaled(x, percent);
            const int next = EditorScale::Scaled(x + 1, percent);
            ASSERT_GE(next - first, 1) << x << " at " << percent << " %";
            for (int pixel = first; pixel < next; ++pixel)
            {
                ASSERT_EQ(EditorScale::Unscaled(pixel, percent), x)
                    << "pixel " << pixel << " at " << percent << " %";
            }
        }
    }
    EXPECT_EQ(EditorScale::Scaled(15, 150), 23) << "22.5 rounds up";
    EXPECT_EQ(EditorScale::Scaled(720, 150), 1080);
    EXPECT_EQ(EditorScale::Scaled(650, 200), 1300);
}

TEST(EditorScale, ScreenDensityChoosesTheStep)
{
    struct Case
    {
        double dpi;
        int percent;
    };
    for (const Case c : {Case{0.0, 100}, Case{-1.0, 100}, Case{96.0, 100}, Case{120.0, 100},
                         Case{120.5, 150}, Case{144.0, 150}, Case{168.0, 150}, Case{192.0, 200},
                         Case{400.0, 200}, Case{std::numeric_limits<double>::quiet_NaN(), 100}})
    {
        EXPECT_EQ(EditorScale::FromDpi(c.dpi), c.percent) << c.dpi << " dpi";
    }
    EXPECT_TRUE(EditorScale::IsChoice(150));
    EXPECT_FALSE(EditorScale::IsChoice(125));
    EXPECT_EQ(EditorScale::ResourceId(101, 100), 101);
    EXPECT_NE(EditorScale::ResourceId(101, 150), EditorScale::ResourceId(101, 200));
}

class ScaledSurface : public GuiFixture
{
  protected:
    const MemoryBitmap& Drawn() { return *mGraphics->DrawingBitmap(); }
    uint32_t Pixel(int x, int y) { return Drawn().Row(y)[x]; }
    // Rows of the drawing bitmap between top and bottom with a pixel of colour in [left, right).
    int RowsWith(uint32_t colour, int left, int right, int top, int bottom)
    {
        int rows = 0;
        for (int y = top; y < bottom; ++y)
        {
            bool found = false;
            for (int x = left; x < right && !found; ++x)
            {
                found = (Pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
            }
            rows += found ? 1 : 0;
        }
        return rows;
    }
};

TEST_F(ScaledSurface, BitmapsFillsAndTextDrawAtTheScaleInTheEditorsCoordinates)
{
    const IBitmap strip = mGraphics->LoadIBitmap(FixtureGraphics::kFixtureBase, "x.png", 3);
    auto* lamp = Attach(new IBitmapControl(&mPlug, 10, 10, -1, strip));
    lamp->SetValue(0.5); // the middle frame
    auto* probe =
        Attach(new ProbeControl(&mPlug, IRECT(50, 40, 60, 50), -1, IColor(255, 0, 0, 255)));
    IText style(14, IColor(255, 255, 255, 255));
    auto* text = Attach(new ITextControl(&mPlug, IRECT(0, 60, 100, 80), style, "Hg"));
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(text, nullptr);

    mGraphics->Draw(IRECT(0, 0, kWidth, kHeight));
    const int inkAt100 = RowsWith(0xFFFFFFu, 0, kWidth, 60, kHeight);
    EXPECT_EQ(Pixel(11, 11), 0xFF00FF00u) << "the 100 % strip";

    mGraphics->SetScale(125);
    EXPECT_EQ(mGraphics->Scale(), 100) << "not a step of the editor";
    for (const int percent : {150, 200})
    {
        mGraphics->SetScale(percent);
        auto px = [percent](int v) { return EditorScale::Scaled(v, percent); };
        ASSERT_EQ(Drawn().Width(), px(kWidth));
        ASSERT_EQ(Drawn().Height(), px(kHeight));
        mGraphics->Draw(IRECT(0, 0, kWidth, kHeight));
        // The lamp: its 4 x 2 editor pixels, all of them the middle frame of the scaled strip.
        for (int y = px(10); y < px(12); ++y)
        {
            for (int x = px(10); x < px(14); ++x)
            {
                ASSERT_EQ(Pixel(x, y), 0xFF008000u) << x << "," << y << " at " << percent;
            }
        }
        EXPECT_NE(Pixel(px(14), px(11)), 0xFF008000u) << "nothing beyond the lamp";
        EXPECT_NE(Pixel(px(11), px(12)), 0xFF008000u) << "nor the next frame's rows";
        // The fill covers the scaled rectangle exactly.
        EXPECT_EQ(Pixel(px(50), px(40)) & 0xFFFFFFu, 0x0000FFu);
        EXPECT_EQ(Pixel(px(60) - 1, px(50) - 1) & 0xFFFFFFu, 0x0000FFu);
        EXPECT_NE(Pixel(px(60), px(45)) & 0xFFFFFFu, 0x0000FFu);
        EXPECT_EQ(mGraphics->GetPoint(55, 45), IColor(255, 0, 0, 255)) << "read in editor pixels";
        // Text drawn with a font of the scaled size: its ink is as many times taller.
        const int ink = RowsWith(0xFFFFFFu, 0, px(kWidth), px(60), px(kHeight));
        EXPECT_NEAR(static_cast<double>(ink) / inkAt100, percent / 100.0, 0.25) << percent;
    }
}
} // namespace
