// Read-outs whose formats the musician sees.
#include "core/DisplayTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The cases fit 16400 bytes a block: 65472 blocks come to 1024 bytes short of 2^30 and still read
// in Meg, and one block more crosses it into Gig.
TEST(DisplayTexts, MemoryInUseSwitchesToGigAtExactly2To30Bytes)
{
    char text[DisplayTexts::kTextChars];
    const struct
    {
        long long blocks;
        const char* text;
    } cases[] = {{0, "0.00 Meg"},
                 {1000, "15.64 Meg"},
                 {65472, "1024.00 Meg"},
                 {65473, "1.00 Gig"},
                 {70000, "1.07 Gig"}};
    for (const auto& c : cases)
    {
        DisplayTexts::MemoryInUse(text, c.blocks);
        EXPECT_STREQ(text, c.text) << c.blocks << " blocks";
    }
}

TEST(DisplayTexts, DataRateOfTwoChannelsOfDoubles)
{
    char text[DisplayTexts::kTextChars];
    // 44100 frames a second × 2 channels × 8 bytes make 705600 bytes, 0.67 of 2^20; the second
    // argument scales this, so 48000 at 2.0 gives 1.46.
    DisplayTexts::DataRate(text, 44100.0, 1.0);
    EXPECT_STREQ(text, "0.67 Meg/Sec");
    DisplayTexts::DataRate(text, 48000.0, 2.0);
    EXPECT_STREQ(text, "1.46 Meg/Sec");
}

TEST(DisplayTexts, GainAndPan)
{
    char text[DisplayTexts::kTextChars];
    DisplayTexts::Gain(text, 1.0);
    EXPECT_STREQ(text, "0.0 dB");
    DisplayTexts::Gain(text, 0.9999999); // a unity level through a float: not "-0.0 dB"
    EXPECT_STREQ(text, "0.0 dB");
    DisplayTexts::Gain(text, 0.0);
    EXPECT_STREQ(text, "-inf dB");
    // NaN reads as silence rather than printing a number.
    DisplayTexts::Gain(text, std::nan(""));
    EXPECT_STREQ(text, "-inf dB");
    DisplayTexts::Pan(text, 0.0);
    EXPECT_STREQ(text, "100% L");
    // 0.505 sits 0.005 right of the centre at 0.5, which is 1% of the half range to the right.
    DisplayTexts::Pan(text, 0.505);
    EXPECT_STREQ(text, "1% R");
}

TEST(DisplayTexts, MeterReachesFullScaleAtZeroDecibels)
{
    EXPECT_EQ(DisplayTexts::MeterValue(0.0), 0.0);
    EXPECT_EQ(DisplayTexts::MeterValue(1e-10), 0.0);               // -100 dB
    // Compared exactly, not within a tolerance, unlike the -30 dB and 0 dB points.
    EXPECT_EQ(DisplayTexts::MeterValue(1e-7), 0.1111111111111111); // -70 dB
    EXPECT_NEAR(DisplayTexts::MeterValue(1e-3), 0.5, 1e-12);       // -30 dB
    EXPECT_NEAR(DisplayTexts::MeterValue(1.0), 1.0, 1e-12);
}
} // namespace
