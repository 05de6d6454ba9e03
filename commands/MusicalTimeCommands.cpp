#include "commands/MusicalTimeCommands.h"

#include "commands/LooperControl.h"
#include "commands/ParameterIndex.h"

// Both settings speak only when they change, so that the host's report of every value at open
// (and a program change that keeps them) leaves the status read-out alone.
void MusicalTimeCommands::Quantize(LooperControl& looper, const ParamHandlerEntry& entry,
                                   double value)
{
    const int choice = ChoiceOf(entry, value);
    const GridUnit unit = static_cast<GridUnit>(choice);
    if (unit == looper.Quantize())
    {
        return;
    }
    looper.SetQuantize(unit);
    looper.ShowStatusFormat("Quantize %s", ChoiceText(entry, choice));
}

void MusicalTimeCommands::HostPosition(LooperControl& looper, const ParamHandlerEntry&,
                                       double value)
{
    const bool follow = IsPressed(value);
    if (follow == looper.FollowsHostPosition())
    {
        return;
    }
    looper.SetFollowHostPosition(follow);
    looper.ShowStatus(follow ? "Host Position" : "Own Position");
}
