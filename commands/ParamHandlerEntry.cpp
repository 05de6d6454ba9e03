/*
 * Turns a parameter's real value into a clamped choice number, looks up a choice's text, and gives
 * each descriptor kind's default as a real value.
 */
#include "commands/ParamHandlerEntry.h"

#include <algorithm>

int ChoiceOf(const ParamHandlerEntry& entry, double value)
{
    // Kinds other than enumerations have the two choices 0 and 1.
    int last = 1;
    if (entry.kind == ParamKind::Enumeration)
    {
        last = static_cast<const EnumParamEntry&>(entry).choiceCount - 1;
    }
    if (!(value > 0.0)) // also catches NaN
    {
        return 0;
    }
    // Truncates toward zero inside the range. With three choices, 1.7 gives 1 and 5.0 gives 2.
    return value >= last ? last : static_cast<int>(value);
}

const char* ChoiceText(const ParamHandlerEntry& entry, int choice)
{
    if (entry.kind != ParamKind::Enumeration)
    {
        return "";
    }
    const auto& e = static_cast<const EnumParamEntry&>(entry);
    return e.choiceTexts[std::clamp(choice, 0, e.choiceCount - 1)];
}

double DefaultValueOf(const ParamHandlerEntry& entry)
{
    switch (entry.kind)
    {
    case ParamKind::OnOff:
        return static_cast<const OnOffParamEntry&>(entry).defaultOn ? 1.0 : 0.0;
    case ParamKind::Enumeration:
        return static_cast<const EnumParamEntry&>(entry).defaultChoice;
    case ParamKind::Continuous:
        return static_cast<const ContinuousParamEntry&>(entry).defaultValue;
    case ParamKind::Momentary:
        break;
    }
    return 0.0;
}
