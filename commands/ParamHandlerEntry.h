// Constant descriptors of the looper's parameters. Four static tables, one per parameter kind,
// configure the framework's parameters once at construction; afterwards the Doravo's handler
// table points into them, so every parameter change reaches its handler in constant time.
#pragma once

class LooperControl;
struct ParamHandlerEntry;

// A handler receives the looper, its own descriptor (handlers shared by the four tracks derive the
// track from the descriptor's index) and the parameter's real value. Called under the plug-in lock.
using ParamHandler = void (*)(LooperControl& looper, const ParamHandlerEntry& entry, double value);

enum class ParamKind
{
    OnOff,
    Enumeration,
    Continuous,
    Momentary,
};

struct ParamHandlerEntry
{
    const char* name;
    const char* label;
    int index;
    ParamHandler handler;
    ParamKind kind;
};

struct OnOffParamEntry : ParamHandlerEntry
{
    bool defaultOn;
};

struct EnumParamEntry : ParamHandlerEntry
{
    int defaultChoice;
    int choiceCount;
    const char* const* choiceTexts;
};

struct ContinuousParamEntry : ParamHandlerEntry
{
    double defaultValue;
    double minValue;
    double maxValue;
    double step;
};

// A 0/1 continuous parameter for buttons that act while held: its value does not snap, so a host
// value of 0.5 is not a press.
struct MomentaryParamEntry : ParamHandlerEntry
{
};

// Choice number of an enumerated value, clamped to the entry's choices so that it can index a
// text or a table whatever path delivered it.
int ChoiceOf(const ParamHandlerEntry& entry, double value);
// The choice's text for an enumeration entry ("" for other kinds).
const char* ChoiceText(const ParamHandlerEntry& entry, int choice);
// The parameter's default as a real value.
double DefaultValueOf(const ParamHandlerEntry& entry);

// A command acts when its value is above 0.5 (pressed); a momentary value of 0.5 is not a press.
inline bool IsPressed(double value)
{
    return value > 0.5;
}
