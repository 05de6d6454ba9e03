/*
 * Table-driven checks of CompositePixel, which blends one premultiplied source pixel into a
 * destination in place under a weight and a BlendMode, plus the premultiply conversions. Every
 * BlendCase row goes through the one parameterised test, which prints the row name and both values
 * in hex on failure.
 */
#include "draw/PixelBlend.h"

#include <gtest/gtest.h>

namespace
{
struct BlendCase
{
    const char* name;
    uint32_t dest;
    uint32_t source; // premultiplied
    // Scales the source's share; at 0 the destination is left as it was.
    float weight;
    BlendMode mode;
    uint32_t expected;
};

class PixelBlendCases : public ::testing::TestWithParam<BlendCase>
{
};

TEST_P(PixelBlendCases, CombinesAsTheModeSays)
{
    const BlendCase& c = GetParam();
    uint32_t dest = c.dest;
    // Works on a copy because CompositePixel rewrites its first argument.
    CompositePixel(dest, c.source, c.weight, c.mode);
    EXPECT_EQ(dest, c.expected) << c.name << std::hex << " got 0x" << dest << " want 0x"
                                << c.expected;
}

// Copy honours source alpha, so a transparent source keeps the destination. Clobber writes alpha
// too, and at weight 0.25 gives 0xFF × 0.25 ≈ 0x40 red. Add clamps each channel: 0x80 + 0xA0
// saturates to 0xFF, while 0x80 + 0x10 gives 0x90.
INSTANTIATE_TEST_SUITE_P(
    Modes, PixelBlendCases,
    ::testing::Values(
        BlendCase{"copy opaque replaces", 0xFF102030, 0xFFA0B0C0, 1.0f, BlendMode::Copy,
                  0xFFA0B0C0},
        BlendCase{"copy transparent keeps", 0xFF102030, 0x00000000, 1.0f, BlendMode::Copy,
                  0xFF102030},
        // Half-transparent white (premultiplied 0x80808080) over black gives mid grey.
        BlendCase{"copy uses source alpha", 0xFF000000, 0x80808080, 1.0f, BlendMode::Copy,
                  0xFF808080},
        BlendCase{"copy weight halves", 0xFF000000, 0xFFFFFFFF, 0.5f, BlendMode::Copy, 0xFF808080},
        BlendCase{"clobber copies alpha too", 0xFF102030, 0x00000000, 1.0f, BlendMode::Clobber,
                  0x00000000},
        BlendCase{"clobber weight mixes", 0xFF000000, 0xFFFF0000, 0.25f, BlendMode::Clobber,
                  0xFF400000},
        BlendCase{"add saturates", 0xFF808080, 0xFFA00010, 1.0f, BlendMode::Add, 0xFFFF8090},
        BlendCase{"add with weight", 0xFF000000, 0xFF804020, 0.5f, BlendMode::Add, 0xFF402010},
        // Dodge: 0x40 / (1 - 0x80/255) = 0x80 (rounded); a black source changes nothing.
        BlendCase{"dodge brightens", 0xFF404040, 0xFF808080, 1.0f, BlendMode::Dodge, 0xFF818181},
        BlendCase{"dodge black source", 0xFF404040, 0xFF000000, 1.0f, BlendMode::Dodge, 0xFF404040},
        BlendCase{"zero weight keeps", 0xFF404040, 0xFFFFFFFF, 0.0f, BlendMode::Clobber,
                  0xFF404040}));

TEST(PixelBlend, PremultiplyRoundTripsOpaqueAndHalfAlpha)
{
    EXPECT_EQ(PremultiplyPixel(0xFF123456), 0xFF123456u);
    // Each colour channel is scaled by alpha: 0xFF × 0x80/0xFF = 0x80.
    EXPECT_EQ(PremultiplyPixel(0x80FF0000), 0x80800000u);
    EXPECT_EQ(UnpremultiplyPixel(0x80800000), 0x80FF0000u);
    // Zero alpha gives 0 for the whole pixel instead of dividing by zero.
    EXPECT_EQ(UnpremultiplyPixel(0x00123456), 0u);
}
} // namespace
