/*
 * Exercises the drawing layer on MemoryBitmap: resizing, plain, scaled and rotated blits, shape
 * and pixel painting, text drawing and PNG decoding. Each test resets a bitmap with Fill, draws,
 * then checks single pixels with ReadPixel or the ink rectangle from InkBounds. PNG input is built
 * in memory by EncodePng, so no image files are read.
 */
#include "PngFixture.h"
#include "draw/Blitter.h"
#include "draw/PngDecoder.h"
#include "draw/ShapePainter.h"
#include "draw/TextPainter.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
// Clip far larger than any bitmap here, so passing it turns clipping off. PixelRect fields run
// left, top, right, bottom.
const PixelRect kEverywhere{-100000, -100000, 100000, 100000};

void Fill(MemoryBitmap& bitmap, uint32_t colour)
{
    // Clobber at weight 1 overwrites every channel including alpha, so Fill sets even transparent
    // colours exactly instead of blending them over old contents.
    FillRectangle(bitmap, bitmap.Bounds(), {colour, 1.0f, BlendMode::Clobber, false}, kEverywhere);
}

// The bounding box of the pixels that differ from background.
PixelRect InkBounds(const MemoryBitmap& bitmap, uint32_t background)
{
    // Starts inverted (left at the width, right at 0) so the first differing pixel sets every
    // edge; with no ink the box stays inverted.
    PixelRect box{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y)
    {
        for (int x = 0; x < bitmap.Width(); ++x)
        {
            if (ReadPixel(bitmap, x, y) != background)
            {
                // Right and bottom are exclusive, so one ink pixel at (2,5) yields {2, 5, 3, 6}.
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

TEST(MemoryBitmap, ResizeKeepsTheOverlapAndClearsTheRest)
{
    MemoryBitmap bitmap(4, 3);
    Fill(bitmap, kRed);
    // Shrinking the height and growing the width: (3,1) exists in both sizes and keeps red, (4,1)
    // is new and reads 0, and row 2 no longer exists.
    ASSERT_TRUE(bitmap.Resize(6, 2));
    EXPECT_EQ(bitmap.Width(), 6);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(ReadPixel(bitmap, 3, 1), kRed);
    EXPECT_EQ(ReadPixel(bitmap, 4, 1), 0u);
    EXPECT_EQ(ReadPixel(bitmap, 0, 2), 0u) << "outside reads as 0";
}

TEST(Blitter, CopiesTheSourceAreaInsideClipAndBitmaps)
{
    MemoryBitmap source(4, 4);
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            // The low byte packs the coordinates as y*16+x, so (0,1) holds 0x10 and (2,2) holds
            // 0x22, and a read-back shows which source pixel landed where.
            ForcePixel(source, x, y, 0xFF000000u | static_cast<uint32_t>(y * 16 + x));
        }
    }
    MemoryBitmap dest(8, 8);
    Fill(dest, kBlack);
    // Source area runs one pixel off the source's left edge, clip removes the bottom row.
    BlitBitmap(dest, source, 2, 2, -1, 1, 4, 3, {}, PixelRect{0, 0, 8, 4});
    // The source area starts at (-1,1), 4 wide and 3 high, placed at (2,2): dest x is 3 + source x
    // and dest y is 1 + source y. So (3,2) takes source (0,1) = 0x10, (5,3) takes (2,2) = 0x22,
    // (2,2) maps to column -1, and row 4 lies outside the clip.
    EXPECT_EQ(ReadPixel(dest, 2, 2), kBlack) << "column from outside the source stays";
    EXPECT_EQ(ReadPixel(dest, 3, 2), 0xFF000010u);
    EXPECT_EQ(ReadPixel(dest, 5, 3), 0xFF000022u);
    EXPECT_EQ(ReadPixel(dest, 3, 4), kBlack) << "row outside clip stays";
    EXPECT_EQ(ReadPixel(dest, 6, 2), kBlack) << "beyond the width stays";
}

TEST(Blitter, ScaledBlitKeepsEdgesAndFiltersBetween)
{
    MemoryBitmap source(2, 1);
    ForcePixel(source, 0, 0, kBlack);
    ForcePixel(source, 1, 0, 0xFFFFFFFFu);
    MemoryBitmap dest(8, 1);
    ScaledBlitBitmap(dest, source, {0, 0, 8, 1}, {0, 0, 2, 1}, {1.0f, BlendMode::Clobber},
                     kEverywhere);
    EXPECT_EQ(ReadPixel(dest, 0, 0), kBlack);
    EXPECT_EQ(ReadPixel(dest, 7, 0), 0xFFFFFFFFu);
    // Only the low byte is checked, and only within a band, so the exact filter can change while
    // the test still holds.
    const uint32_t middle = ReadPixel(dest, 4, 0) & 0xFFu;
    EXPECT_GT(middle, 0x40u);
    EXPECT_LT(middle, 0xC0u);
}

TEST(Blitter, RotatedBlitTurnsClockwiseAboutThePivot)
{
    // A 5x5 source with one red pixel straight above its centre.
    MemoryBitmap source(5, 5);
    Fill(source, 0xFF0000FFu);
    ForcePixel(source, 2, 0, kRed);
    MemoryBitmap dest(11, 11);
    Fill(dest, kBlack);
    // Source pixel (2,0) sits two pixels above the source centre. A clockwise quarter turn about
    // dest centre (5.5, 5.5) moves it two pixels right, to (7,5), and leaves (5,3) blue.
    RotatedBlitBitmap(dest, source, 5.5, 5.5, 90.0, 0.0, {}, kEverywhere);
    // A quarter turn clockwise puts it right of the centre.
    EXPECT_EQ(ReadPixel(dest, 7, 5), kRed);
    EXPECT_EQ(ReadPixel(dest, 5, 3), 0xFF0000FFu);
    EXPECT_EQ(ReadPixel(dest, 0, 0), kBlack) << "outside the turned source stays";
}

TEST(ShapePainter, LinesRectanglesAndCirclesCoverTheirPixelsOnly)
{
    MemoryBitmap bitmap(20, 20);
    Fill(bitmap, kBlack);
    // Both end points are drawn: eight pixels on row 5, giving ink bounds {2, 5, 10, 6}.
    DrawLine(bitmap, 2, 5, 9, 5, {kGreen}, kEverywhere);
    EXPECT_EQ(InkBounds(bitmap, kBlack).left, 2);
    EXPECT_EQ(InkBounds(bitmap, kBlack).right, 10);
    EXPECT_EQ(InkBounds(bitmap, kBlack).top, 5);
    EXPECT_EQ(InkBounds(bitmap, kBlack).bottom, 6);

    Fill(bitmap, kBlack);
    // Half-alpha white over black gives 0x80 per channel. The clip's right edge at 5 stops the
    // fill at column 4, though the rectangle reaches 8.
    FillRectangle(bitmap, {3, 3, 8, 8}, {0x80FFFFFFu}, PixelRect{0, 0, 5, 20});
    EXPECT_EQ(ReadPixel(bitmap, 4, 4), 0xFF808080u) << "half alpha over black";
    EXPECT_EQ(ReadPixel(bitmap, 5, 4), kBlack) << "clipped";

    Fill(bitmap, kBlack);
    // Radius 6 about (10,10) spans about columns 4 to 16, so 13 pixels, ±1 for rasterising. The
    // untouched centre shows an outline, not a disc.
    DrawCircle(bitmap, 10, 10, 6, {kRed}, kEverywhere);
    EXPECT_EQ(ReadPixel(bitmap, 10, 10), kBlack);
    const PixelRect ring = InkBounds(bitmap, kBlack);
    EXPECT_NEAR(ring.Width(), 13, 1);
    EXPECT_NEAR(ring.Height(), 13, 1);
}

TEST(ShapePainter, PixelsBlendAndForceAndReadBack)
{
    MemoryBitmap bitmap(4, 4);
    Fill(bitmap, 0xFF404040u);
    // Add sums channels: 0x40 + 0x20 = 0x60 each.
    DrawPixel(bitmap, 1, 1, {0xFF202020u, 1.0f, BlendMode::Add}, kEverywhere);
    EXPECT_EQ(ReadPixel(bitmap, 1, 1), 0xFF606060u);
    DrawPixel(bitmap, 2, 2, {kRed}, PixelRect{0, 0, 2, 2});
    EXPECT_EQ(ReadPixel(bitmap, 2, 2), 0xFF404040u) << "outside clip";
    ForcePixel(bitmap, 3, 3, 0x00000000u);
    EXPECT_EQ(ReadPixel(bitmap, 3, 3), 0u);
    ForcePixel(bitmap, 9, 9, kRed); // outside: ignored, no crash
}

TEST(TextPainter, DrawsInTheColourTopAlignedAndPlacedByAlignment)
{
    const TextFont font("Arial", 20, false, false);
    struct AlignCase
    {
        TextAlign align;
        int minLeft;
        int maxRight;
    };
    // The rect is 180 by 30. Each row's bounds must hold whatever the font's exact widths are. The
    // ink must stay in rows 10 to 29, so text sits at the rect's top rather than its vertical
    // middle.
    const PixelRect rect{10, 10, 190, 40};
    for (const AlignCase& c :
         {AlignCase{TextAlign::Left, 10, 60}, AlignCase{TextAlign::Right, 140, 191},
          AlignCase{TextAlign::Centre, 70, 130}})
    {
        MemoryBitmap bitmap(200, 50);
        Fill(bitmap, kBlack);
        DrawText(bitmap, font, "Text", 0xFFFFFFFFu, rect, c.align, 0.0, kEverywhere);
        const PixelRect ink = InkBounds(bitmap, kBlack);
        // All alignments run in one test, so the trace tags each failure with the alignment's
        // integer value.
        SCOPED_TRACE(static_cast<int>(c.align));
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_GE(ink.left, c.minLeft);
        EXPECT_LE(ink.right, c.maxRight);
        EXPECT_GE(ink.top, 10);
        EXPECT_LE(ink.bottom, 30) << "a 20-pixel cell";
        EXPECT_GE(ink.Height(), 12) << "capitals fill most of the cell";
    }
}

TEST(TextPainter, ClipsAndSurvivesInvalidUtf8)
{
    const TextFont font("Arial", 14, true, false);
    MemoryBitmap bitmap(100, 20);
    Fill(bitmap, kBlack);
    // Invalid bytes must not stop drawing. The 10-pixel clip must cut the ink off at column 10
    // even though the rect is 100 wide.
    DrawText(bitmap, font, "\xff\xfe caf\xe9", 0xFFFFFFFFu, {0, 0, 100, 20}, TextAlign::Left, 0.0,
             PixelRect{0, 0, 10, 20});
    const PixelRect ink = InkBounds(bitmap, kBlack);
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_LE(ink.right, 10);
    // The lone byte 0xE9 turns into '?', while the valid two-byte sequence passes through
    // unchanged.
    EXPECT_EQ(SanitizeUtf8("a\xe9z\xc3\xa9"), "a?z\xc3\xa9");
}

TEST(PngDecoder, DecodesAFixtureWithAlpha)
{
    // Input is straight ARGB: half-alpha white, then a fully transparent pixel, on the second row.
    const auto png = EncodePng(3, 2, {kRed, kGreen, 0xFF0000FFu, 0x80FFFFFFu, 0x00000000u, kBlack});
    const auto bitmap = DecodePng(png.data(), png.size());
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->Width(), 3);
    ASSERT_EQ(bitmap->Height(), 2);
    EXPECT_EQ(ReadPixel(*bitmap, 0, 0), kRed);
    EXPECT_EQ(ReadPixel(*bitmap, 2, 0), 0xFF0000FFu);
    // Row() returns stored values: half-alpha white 0x80FFFFFF is kept premultiplied as
    // 0x80808080.
    EXPECT_EQ(bitmap->Row(1)[0], 0x80808080u) << "stored premultiplied";
    EXPECT_EQ(ReadPixel(*bitmap, 1, 1), 0u);
}

TEST(PngDecoder, RefusesTruncatedAndForeignData)
{
    const auto png = EncodePng(8, 8, std::vector<uint32_t>(64, kRed));
    // 8 bytes is just the PNG signature. 33 adds the 25-byte IHDR chunk but no image data. The
    // last length drops the 12-byte IEND chunk plus one more byte.
    for (size_t length :
         {size_t{0}, size_t{7}, size_t{8}, size_t{33}, png.size() / 2, png.size() - 13})
    {
        EXPECT_EQ(DecodePng(png.data(), length), nullptr) << "length " << length;
    }
    const unsigned char text[] = "GIF89a not a png at all";
    EXPECT_EQ(DecodePng(text, sizeof text), nullptr);
    // A null pointer with a non-zero length must also return nullptr.
    EXPECT_EQ(DecodePng(nullptr, 100), nullptr);
}
} // namespace
