#include "commands/StateCommands.h"

#include "core/Doravo.h"

void StateCommands::LoopSave(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const int choice = ChoiceOf(entry, value);
    const bool saveLoops = choice == 0;
    // Confirmed only when it changes: the reset at open and every state load run this with
    // the stored value, and the footer keeps what the other settings said.
    if (saveLoops != plug.mSaveLoops)
    {
        plug.ShowStatus(saveLoops ? "Loops Saved With Project" : "Settings Saved Only");
    }
    plug.mSaveLoops = saveLoops;
    plug.mPanels.SetControlsFromPlug(entry.index, choice);
}
