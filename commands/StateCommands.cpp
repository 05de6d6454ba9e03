#include "commands/StateCommands.h"

#include "commands/LooperControl.h"
#include "commands/ParameterIndex.h"

void StateCommands::LoopSave(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    const int choice = ChoiceOf(entry, value);
    const bool saveLoops = choice == 0;
    // Confirmed only when it changes: the reset at open and every state load run this with
    // the stored value, and the footer keeps what the other settings said.
    if (saveLoops != looper.SavesLoops())
    {
        looper.ShowStatus(saveLoops ? "Loops Saved With Project" : "Settings Saved Only");
    }
    looper.SetSaveLoops(saveLoops);
    looper.ShowParameterValue(entry.index, choice);
}
