/*
 * Defines a parameter's range, step grid and display precision, maps values to and from normalized
 * form, and formats them as text. The Define* initialisers all finish in DefineDouble, which
 * derives the display precision from the step. DefineBool also adds off and on value texts.
 * FormatValue tries a unit first, then a value text for the integer part, then a number at the
 * display precision.
 */
#include "plugin/IParameter.h"

#include "plugin/TextCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
// Digits after the point needed to show the step: 1 -> 0, 0.5 -> 1, 0.125 -> 3, capped.
int PrecisionForStep(double step)
{
    int precision = 0;
    // Each pass shifts one decimal digit left: 0.125 becomes 1.25, 12.5 and 125, giving 3. A step
    // whose product never becomes whole stops at kMaxDisplayPrecision.
    while (step != std::floor(step))
    {
        ++precision;
        if (precision >= IParameter::kMaxDisplayPrecision)
        {
            break;
        }
        step *= 10.0;
    }
    return precision;
}

// Truncation toward zero that stays defined for values outside the int range.
int TruncateToInt(double x)
{
    // The negated comparisons also send NaN to int min, because any comparison with NaN is false;
    // 3e9 gives int max.
    if (!(x > static_cast<double>(std::numeric_limits<int>::min())))
    {
        return std::numeric_limits<int>::min();
    }
    if (!(x < static_cast<double>(std::numeric_limits<int>::max())))
    {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(x);
}
} // namespace

void IParameter::DefineDouble(const char* name, double defaultValue, double min, double max,
                              double step, const char* label)
{
    if (mKind == Kind::kNone)
    {
        mKind = Kind::kDouble;
    }
    if (!(step > 0.0) || !std::isfinite(step))
    {
        step = 1.0;
    }
    mValue = defaultValue;
    mMin = min;
    // Raising max to at least min + step keeps the range non-empty, so Normalize never divides by
    // zero: min 0, max 0, step 1 gives 0..1.
    mMax = std::max(max, min + step);
    mStep = step;
    CopyText(mName, name, sizeof(mName));
    CopyText(mLabel, label, sizeof(mLabel));
    mDisplayPrecision = PrecisionForStep(step);
}

void IParameter::DefineInt(const char* name, int defaultValue, int min, int max, int step,
                           const char* label)
{
    if (mKind == Kind::kNone)
    {
        mKind = Kind::kInt;
    }
    DefineDouble(name, defaultValue, min, max, step, label);
}

void IParameter::DefineEnum(const char* name, int defaultValue, int count)
{
    if (mKind == Kind::kNone)
    {
        mKind = Kind::kEnum;
    }
    // An enum of count values spans 0..count-1 with step 1; count 1 gives max 0, which
    // DefineDouble raises to 1.
    DefineDouble(name, defaultValue, 0.0, count - 1.0, 1.0, "");
}

void IParameter::DefineBool(const char* name, bool defaultValue)
{
    if (mKind == Kind::kNone)
    {
        mKind = Kind::kBool;
    }
    DefineDouble(name, defaultValue ? 1.0 : 0.0, 0.0, 1.0, 1.0, "");
    AddValueText(0, "off");
    AddValueText(1, "on");
}

void IParameter::AddValueText(int value, const char* text)
{
    ValueTextEntry entry{};
    entry.mValue = value;
    CopyText(entry.mText, text, sizeof(entry.mText));
    // Duplicates are kept; FindValueText and ValueFromText take the first match.
    mValueTexts.push_back(entry);
}

const IParameter::ValueTextEntry* IParameter::FindValueText(int value) const
{
    for (const ValueTextEntry& entry : mValueTexts)
    {
        if (entry.mValue == value)
        {
            return &entry;
        }
    }
    return nullptr;
}

const char* IParameter::ValueText(int value) const
{
    const ValueTextEntry* entry = FindValueText(value);
    return entry ? entry->mText : "";
}

bool IParameter::ValueFromText(const char* text, double& value) const
{
    if (!text)
    {
        return false;
    }
    for (const ValueTextEntry& entry : mValueTexts)
    {
        if (std::strcmp(entry.mText, text) == 0)
        {
            value = entry.mValue;
            return true;
        }
    }
    return false;
}

double IParameter::Normalize(double x) const
{
    x = std::clamp(x, mMin, mMax);
    // For min 20, max 20000, x 10010 gives (10010-20)/19980 = 0.5.
    return (x - mMin) / (mMax - mMin);
}

void IParameter::SetFromNormalized(double n)
{
    if (!std::isfinite(n))
    {
        return;
    }
    double value = n * (mMax - mMin) + mMin;
    if (mKind != Kind::kDouble)
    {
        // For a 0..10 range with step 2, n 0.33 gives 3.3, then floor(1.65+0.5)*2 = 4.
        value = std::floor(value / mStep + 0.5) * mStep;
    }
    // Snapping can pass max: for range 0..5 with step 2, n 1 gives 5, which snaps to 6 and is cut
    // back to 5 here.
    if (value > mMax)
    {
        value = mMax;
    }
    mValue = value;
}

void IParameter::SetClamped(double value)
{
    if (std::isfinite(value))
    {
        mValue = std::clamp(value, mMin, mMax);
    }
}

void IParameter::SetDisplayUnit(const char* unit, const char* zeroText)
{
    CopyText(mUnit, unit ? unit : "", sizeof(mUnit));
    CopyText(mZeroText, zeroText ? zeroText : "", sizeof(mZeroText));
}

void IParameter::FormatValue(double x, bool isNormalized, char* text, size_t size) const
{
    if (!text || size == 0)
    {
        return;
    }
    if (isNormalized)
    {
        // This is the same linear map SetFromNormalized uses, without snapping.
        x = x * (mMax - mMin) + mMin;
    }
    // A unit takes precedence over value texts: 2.5 at precision 1 with unit ms prints "2.5 ms",
    // and exactly 0 prints the zero text.
    if (mUnit[0] != '\0')
    {
        if (x == 0.0)
        {
            CopyText(text, mZeroText, size);
        }
        else
        {
            std::snprintf(text, size, "%.*f %s", static_cast<int>(mDisplayPrecision), x, mUnit);
        }
        return;
    }
    // Truncation sends 2.7 and 2.0 to the same entry, and -0.5 to 0.
    const ValueTextEntry* entry = FindValueText(TruncateToInt(x));
    if (entry && entry->mText[0] != '\0')
    {
        CopyText(text, entry->mText, size);
    }
    else if (x == 0.0)
    {
        CopyText(text, "0", size);
    }
    else if (mDisplayPrecision == 0)
    {
        // At precision 0 the truncated integer is printed, so 2.7 shows as 2.
        std::snprintf(text, size, "%d", TruncateToInt(x));
    }
    else
    {
        std::snprintf(text, size, "%.*f", static_cast<int>(mDisplayPrecision), x);
    }
}
