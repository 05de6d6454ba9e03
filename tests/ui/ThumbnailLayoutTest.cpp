/*
 * Tests ThumbnailLayoutOf::Compute, which places a layer's bar inside a 90-pixel thumbnail. It
 * checks that a missing track or a layer index out of range draws nothing, and that the longest
 * layer spans the inner width. A shorter layer sits at the column where it started within the
 * longest layer's cycle, and when it runs past the end it gets a second segment from the left
 * edge. Redo layers are marked inactive. Every case records real takes through TakeFixture.
 */
#include "ui/ThumbnailLayout.h"
#include "TakeFixture.h"

#include <gtest/gtest.h>

namespace
{
using sovel::RecordLength;

// A 90-pixel thumbnail at x 100: inner area x 103..187, positions scaled to 86 columns.
constexpr int kLeft = 100;
constexpr int kRight = 190;
constexpr int kInnerLeft = kLeft + 3;
// This works out to 190 - 2 - 103 = 85 pixels, the width expected for a layer that spans the whole
// inner area.
constexpr int kInnerWidth = kRight - 2 - kInnerLeft;

ThumbnailLayout LayoutOf(const TakeFixture& f, int layer)
{
    return ThumbnailLayoutOf::Compute(&f.track, layer, kLeft, kRight);
}

// A null track, a layer asked for before any recording, an index past the last layer, and a
// negative index all give drawn false. After one take, only layer 0 is drawn.
TEST(ThumbnailLayout, NothingForMissingTrackIndexOrLayer)
{
    TakeFixture f;
    EXPECT_FALSE(ThumbnailLayoutOf::Compute(nullptr, 0, kLeft, kRight).drawn);
    EXPECT_FALSE(LayoutOf(f, 0).drawn);
    f.Record(4000);
    EXPECT_TRUE(LayoutOf(f, 0).drawn);
    EXPECT_FALSE(LayoutOf(f, 1).drawn);
    EXPECT_FALSE(LayoutOf(f, -1).drawn);
}

// A single 8000-sample take is the longest layer. Measured from its own cycle start, it begins at
// the inner left edge, fills the inner width, and does not wrap.
TEST(ThumbnailLayout, LongestLayerFromItsCycleStartSpansTheInnerWidth)
{
    TakeFixture f;
    f.Record(8000);
    const ThumbnailLayout layout = LayoutOf(f, 0);
    ASSERT_TRUE(layout.drawn);
    EXPECT_TRUE(layout.active);
    EXPECT_FALSE(layout.wrapped);
    EXPECT_EQ(kInnerLeft, layout.main.left);
    EXPECT_EQ(kInnerWidth, layout.main.width);
}

// A second take of 2000 samples over a first of 8000, started `played` samples into the loop.
struct SecondTakeCase
{
    const char* name;
    RecordLength mode;
    // The number of samples played between the first and the second take, which sets where the
    // second take starts in the loop.
    int played;
    ThumbnailSegment main;
    bool wrapped;
    // Checked only when wrapped is true; the wrap segment always starts at the inner left edge.
    int wrapWidth;
};

class ThumbnailSecondTake : public ::testing::TestWithParam<SecondTakeCase>
{
};

TEST_P(ThumbnailSecondTake, SitsWhereItPlaysWithinTheLongestLayer)
{
    const SecondTakeCase& c = GetParam();
    TakeFixture f;
    f.Record(8000);
    // Silence played here moves the play position into the first layer's loop before the second
    // take starts.
    f.Run(c.played);
    f.Record(2000, c.mode);
    ASSERT_EQ(2, f.track.ActiveLayers());
    const ThumbnailLayout layout = LayoutOf(f, 1);
    ASSERT_TRUE(layout.drawn);
    EXPECT_EQ(c.main.left, layout.main.left);
    EXPECT_EQ(c.main.width, layout.main.width);
    EXPECT_EQ(c.wrapped, layout.wrapped);
    if (c.wrapped)
    {
        EXPECT_EQ(kInnerLeft, layout.wrap.left);
        EXPECT_EQ(c.wrapWidth, layout.wrap.width);
    }
}

// 2000 of 8000 samples is 21 of 86 columns; 1000 samples in is column 10, 7000 is column 75.
INSTANTIATE_TEST_SUITE_P(Takes, ThumbnailSecondTake,
                         ::testing::Values(SecondTakeCase{"FreeLengthFromItsOwnStart",
                                                          RecordLength::FreeLength,
                                                          1000,
                                                          {kInnerLeft, 21},
                                                          false,
                                                          0},
                                           SecondTakeCase{"MatchTrackInStep",
                                                          RecordLength::MatchTrack,
                                                          1000,
                                                          {kInnerLeft + 10, 21},
                                                          false,
                                                          0},
                                           SecondTakeCase{"MatchTrackRunsPastTheEndAndWraps",
                                                          RecordLength::MatchTrack,
                                                          7000,
                                                          {kInnerLeft + 75, 10},
                                                          true,
                                                          10}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// After one undo, layer 1 becomes a redo layer and is drawn inactive while layer 0 stays active.
// After undoing all layers, nothing is active, and layer 0 is drawn inactive across the whole
// inner width.
TEST(ThumbnailLayout, RedoLayersAreDrawnAsRedoAndFillTheAreaWhenNothingIsActive)
{
    TakeFixture f;
    f.Record(8000);
    f.Record(2000);
    f.track.UndoLayer();
    EXPECT_TRUE(LayoutOf(f, 0).active);
    EXPECT_FALSE(LayoutOf(f, 1).active);

    f.track.UndoAllLayers();
    const ThumbnailLayout layout = LayoutOf(f, 0);
    ASSERT_TRUE(layout.drawn);
    EXPECT_FALSE(layout.active);
    EXPECT_EQ(kInnerLeft, layout.main.left);
    EXPECT_EQ(kInnerWidth, layout.main.width);
}
} // namespace
