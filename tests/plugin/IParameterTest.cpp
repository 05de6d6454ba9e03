/*
 * Tests IParameter on its own: the neutral state before any definition, what each Define call
 * sets, and how bad ranges and steps are repaired. Most tests are tables run in a loop, each row
 * tagged in its failure message. Values are checked after normalized and clamped sets, including
 * snapping to the step grid and ignoring non-finite input. Formatting is checked for value texts,
 * step-based precision and buffer limits, and text lookups for case and null.
 */
#include "plugin/IParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
// An enum with count choices, 0 to count-1, starting at 0.
IParameter MakeEnum(int count)
{
    IParameter param;
    param.DefineEnum("Choice", 0, count);
    return param;
}

std::string Format(const IParameter& param, double x, bool normalized = false)
{
    char text[IParameter::kFormatBufferSize];
    param.FormatValue(x, normalized, text);
    return text;
}
} // namespace

TEST(IParameter, StartsAsANeutralParameter)
{
    const IParameter param;
    EXPECT_EQ(param.GetKind(), IParameter::Kind::kNone);
    EXPECT_EQ(param.Value(), 0.0);
    EXPECT_EQ(param.Min(), 0.0);
    EXPECT_EQ(param.Max(), 1.0);
    EXPECT_EQ(param.Step(), 1.0);
    EXPECT_STREQ(param.Name(), "");
    EXPECT_EQ(param.ValueTextCount(), 0);
}

TEST(IParameter, InitialisersKeepTheFirstKind)
{
    IParameter boolParam;
    boolParam.DefineBool("On", true);
    EXPECT_EQ(boolParam.GetKind(), IParameter::Kind::kBool);
    EXPECT_EQ(boolParam.Value(), 1.0);
    EXPECT_STREQ(boolParam.Label(), "");
    EXPECT_STREQ(boolParam.ValueText(0), "off");
    EXPECT_STREQ(boolParam.ValueText(1), "on");

    IParameter enumParam;
    enumParam.DefineEnum("Mode", 2, 5);
    EXPECT_EQ(enumParam.GetKind(), IParameter::Kind::kEnum);
    EXPECT_EQ(enumParam.Max(), 4.0);

    IParameter intParam;
    intParam.DefineInt("Count", 2, 1, 8);
    EXPECT_EQ(intParam.GetKind(), IParameter::Kind::kInt);
}

// A 0..0 range is widened to 0..1 so normalizing never divides by zero; 0.5 then normalizes to
// 0.5.
TEST(IParameter, EmptyRangeIsWidenedByOneStep)
{
    IParameter param;
    param.DefineDouble("Flat", 0.0, 0.0, 0.0, 1.0);
    EXPECT_EQ(param.Max(), 1.0);
    EXPECT_EQ(param.Normalize(0.5), 0.5);
}

// A step that is zero, negative or NaN becomes 1, and with the 0..0 range widened as well, setting
// 0.5 still yields a finite value.
TEST(IParameter, NonPositiveStepIsTakenAsOne)
{
    for (double step : {0.0, -0.5, std::numeric_limits<double>::quiet_NaN()})
    {
        IParameter param;
        param.DefineInt("Count", 0, 0, 0, 0);
        param.DefineDouble("Count", 0.0, 0.0, 0.0, step);
        EXPECT_EQ(param.Step(), 1.0) << step;
        param.SetFromNormalized(0.5);
        EXPECT_TRUE(std::isfinite(param.Value())) << step;
    }
}

// Precision is the decimals the step needs, capped at 6: 0.125 needs 3, 0.0000001 stops at 6, and
// whole steps such as 2.0 need none.
TEST(IParameter, DisplayPrecisionFollowsTheStep)
{
    const struct
    {
        double mStep;
        int mPrecision;
    } cases[] = {{1.0, 0}, {0.5, 1}, {0.01, 2}, {0.125, 3}, {0.0000001, 6}, {2.0, 0}};
    for (const auto& c : cases)
    {
        IParameter param;
        param.DefineDouble("x", 0.0, 0.0, 10.0, c.mStep);
        EXPECT_EQ(param.DisplayPrecision(), c.mPrecision) << "step " << c.mStep;
    }
}

TEST(IParameter, SetFromNormalizedSnapsNonDoubleKindsFromZero)
{
    IParameter evenInts;
    evenInts.DefineInt("Even", 2, 1, 4, 2);
    IParameter tenths;
    tenths.DefineDouble("Tenths", 0.0, 0.0, 10.0, 0.1);
    const IParameter fiveChoices = MakeEnum(5);
    const struct
    {
        const IParameter* mParam;
        double mNormalized;
        double mExpected;
        const char* mLabel;
    } cases[] = {
        {&fiveChoices, 1.0, 4.0, "enum top"},
        {&fiveChoices, 0.49, 2.0, "enum 1.96 snaps to 2"},
        {&fiveChoices, 1.5, 4.0, "clamped at max"},
        {&tenths, 0.3, 0.3 * 10.0, "double is not snapped"},
        {&evenInts, 0.0, 2.0, "min 1 snaps up to the even grid"},
        {&evenInts, 0.7, 4.0, "3.1 snaps to 4"},
        {&evenInts, 0.4, 2.0, "2.2 snaps to 2"},
    };
    for (const auto& c : cases)
    {
        IParameter param = *c.mParam;
        param.SetFromNormalized(c.mNormalized);
        EXPECT_EQ(param.Value(), c.mExpected) << c.mLabel;
    }
}

// NaN and either infinity leave the value at 3.0 through both setters, while finite values out of
// range clamp to 0..10.
TEST(IParameter, NonFiniteValuesAreIgnored)
{
    IParameter param;
    param.DefineDouble("x", 3.0, 0.0, 10.0, 0.1);
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()})
    {
        param.SetFromNormalized(bad);
        param.SetClamped(bad);
        EXPECT_EQ(param.Value(), 3.0);
    }
    param.SetClamped(12.0);
    EXPECT_EQ(param.Value(), 10.0);
    param.SetClamped(-1.0);
    EXPECT_EQ(param.Value(), 0.0);
}

// Rows: with step 0.01, 0.5 prints "0.50" but zero prints "0"; with step 1, -0.7 prints "0" and
// 2.9 prints "2", and 1e300 stops at the largest int; normalized 0.25 on 0..10 is 2.5 and prints
// "2.50".
TEST(IParameter, FormatValue)
{
    IParameter onOff;
    onOff.DefineBool("On", false);
    IParameter modes = MakeEnum(3);
    modes.AddValueText(0, "Slow");
    modes.AddValueText(1, "");
    IParameter hundredths;
    hundredths.DefineDouble("Gain", 0.0, -10.0, 10.0, 0.01);
    IParameter whole;
    whole.DefineDouble("Whole", 0.0, -10.0, 10.0, 1.0);
    IParameter zeroToTen;
    zeroToTen.DefineDouble("Ten", 0.0, 0.0, 10.0, 0.01);
    const struct
    {
        const IParameter* mParam;
        double mX;
        bool mNormalized;
        const char* mExpected;
    } cases[] = {
        {&onOff, 0.0, false, "off"},
        {&onOff, 1.0, false, "on"},
        {&modes, 0.0, false, "Slow"},
        {&modes, 1.0, false, "1"}, // an empty text falls back to the number
        {&modes, 2.0, false, "2"}, // no text at all
        {&hundredths, 0.0, false, "0"},
        {&hundredths, 0.5, false, "0.50"},
        {&hundredths, -1.234, false, "-1.23"},
        {&whole, -0.7, false, "0"},
        {&whole, 2.9, false, "2"},
        {&whole, 1e300, false, "2147483647"},
        {&zeroToTen, 0.25, true, "2.50"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Format(*c.mParam, c.mX, c.mNormalized), c.mExpected)
            << c.mParam->Name() << " " << c.mX;
    }
}

// With a size of 5 only "1234" and its terminator are written; byte 5 keeps its '#', so nothing is
// written past the stated size.
TEST(IParameter, FormatValueStaysInsideTheBuffer)
{
    IParameter param;
    param.DefineDouble("x", 0.0, 0.0, 1e30, 0.000001);
    char text[8] = "#######";
    param.FormatValue(12345.678, false, text, 5);
    EXPECT_EQ(std::string(text), "1234");
    EXPECT_EQ(text[5], '#');
}

// Text lookup is case-sensitive ("On" misses while "on" gives 1) and leaves the value untouched on
// a miss; null text misses, and an index with no text gives "".
TEST(IParameter, ValueTextLookups)
{
    IParameter param;
    param.DefineBool("On", false);
    double value = -1.0;
    EXPECT_FALSE(param.ValueFromText("On", value));
    EXPECT_EQ(value, -1.0);
    EXPECT_TRUE(param.ValueFromText("on", value));
    EXPECT_EQ(value, 1.0);
    EXPECT_FALSE(param.ValueFromText(nullptr, value));
    EXPECT_STREQ(param.ValueText(7), "");
}

// Name, label and value text each keep kTextSize - 1 characters, leaving room for the terminator.
TEST(IParameter, LongTextsAreCutToTheirFields)
{
    const std::string longText(100, 'x');
    IParameter param;
    param.DefineDouble(longText.c_str(), 0.0, 0.0, 1.0, 0.1, longText.c_str());
    param.AddValueText(0, longText.c_str());
    EXPECT_EQ(std::string(param.Name()), longText.substr(0, IParameter::kTextSize - 1));
    EXPECT_EQ(std::string(param.Label()), longText.substr(0, IParameter::kTextSize - 1));
    EXPECT_EQ(std::string(param.ValueText(0)), longText.substr(0, IParameter::kTextSize - 1));
}
