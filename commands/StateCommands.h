// Handlers of the settings that decide what the host's project keeps. Called by the Doravo's
// dispatch under the plug-in lock.
#pragma once

#include "commands/ParamHandlerEntry.h"

class LooperControl;

class StateCommands
{
  public:
    // LoopSave: 0 = the loops are saved with the project, 1 = the settings only.
    static void LoopSave(LooperControl& looper, const ParamHandlerEntry& entry, double value);
};
