#include "commands/MusicalTimeCommands.h"

#include "core/Doravo.h"

// Both settings speak only when they change, so that the host's report of every value at open
// (and a program change that keeps them) leaves the status read-out alone.
void MusicalTimeCommands::Quantize(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const int choice = ChoiceOf(entry, value);
    const GridUnit unit = static_cast<GridUnit>(choice);
    if (unit == plug.Quantize())
    {
        return;
    }
    plug.SetQuantize(unit);
    plug.ShowStatusFormat("Quantize %s", ChoiceText(entry, choice));
}

void MusicalTimeCommands::HostPosition(Doravo& plug, const ParamHandlerEntry&, double value)
{
    const bool follow = IsPressed(value);
    if (follow == plug.FollowsHostPosition())
    {
        return;
    }
    plug.SetFollowHostPosition(follow);
    plug.ShowStatus(follow ? "Host Position" : "Own Position");
}
