// One plug-in parameter: kind, real value, range, step grid, display precision, name, label and
// the texts shown for particular values. The plug-in base creates one per index and owns it; the
// plug-in's parameter table configures it once through the Define* initialisers, after which only
// the value changes.
//
// No lock of its own: every read and write happens under the plug-in lock (IPlugBase::Mutex).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class IParameter
{
  public:
    enum class Kind : int32_t
    {
        kNone = 0,
        kBool = 1,
        kInt = 2,
        kEnum = 3,
        kDouble = 4,
    };

    // Size of the name, label and value-text fields, terminator included.
    static constexpr int kTextSize = 32;
    // The smallest buffer FormatValue may be given.
    static constexpr int kFormatBufferSize = 64;
    // Display precision never exceeds this many digits after the point.
    static constexpr int kMaxDisplayPrecision = 6;

    IParameter() = default;

    // Each initialiser sets the kind only while it is still kNone, so DefineEnum and DefineBool
    // keep their kind when they finish through DefineDouble. A step that is not a positive
    // number is taken as 1: the value grid and the normalisation need a positive step.
    void DefineDouble(const char* name, double defaultValue, double min, double max, double step,
                      const char* label = "");
    void DefineInt(const char* name, int defaultValue, int min, int max, int step = 1,
                   const char* label = "");
    void DefineEnum(const char* name, int defaultValue, int count);
    void DefineBool(const char* name, bool defaultValue);
    void AddValueText(int value, const char* text);
    // Shows a continuous value with a unit after the number ("3.0 ms"), and `zeroText` for
    // exactly 0. Used instead of value texts, which match the integer part.
    void SetDisplayUnit(const char* unit, const char* zeroText);

    Kind GetKind() const { return mKind; }
    double Value() const { return mValue; }
    double Min() const { return mMin; }
    double Max() const { return mMax; }
    double Step() const { return mStep; }
    int DisplayPrecision() const { return mDisplayPrecision; }
    const char* Name() const { return mName; }
    const char* Label() const { return mLabel; }

    int ValueTextCount() const { return static_cast<int>(mValueTexts.size()); }
    // The text of the first entry for value, or "" when there is none.
    const char* ValueText(int value) const;
    // Exact, case-sensitive match on the entry texts; value is left alone on failure.
    bool ValueFromText(const char* text, double& value) const;

    // x clamped into [min, max], mapped linearly onto 0..1.
    double Normalize(double x) const;
    double NormalizedValue() const { return Normalize(mValue); }
    // Sets the value from a normalized 0..1 value. Bool, int and enum values snap to the step
    // grid counted from zero; the result is clamped at max only. A non-finite n is ignored.
    void SetFromNormalized(double n);
    // The state loader's write: the value clamped into [min, max]; a non-finite value is ignored.
    void SetClamped(double value);

    // The text shown for x (a real value, or normalized when isNormalized): the value text of its
    // integer part if there is a non-empty one, else the number at the display precision.
    // Writes at most size - 1 characters and a terminator.
    void FormatValue(double x, bool isNormalized, char* text,
                     size_t size = kFormatBufferSize) const;

  private:
    struct ValueTextEntry
    {
        int32_t mValue;
        char mText[kTextSize];
    };

    const ValueTextEntry* FindValueText(int value) const;

    Kind mKind = Kind::kNone;
    double mValue = 0.0;
    double mMin = 0.0;
    double mMax = 1.0;
    double mStep = 1.0;
    int32_t mDisplayPrecision = 0;
    char mName[kTextSize] = {};
    char mLabel[kTextSize] = {};
    char mUnit[kTextSize] = {};
    char mZeroText[kTextSize] = {};
    std::vector<ValueTextEntry> mValueTexts;
};
