// The host's musical time: Quantize (commands wait for the next beat or bar) and HostPos (loops
// follow the host's song position). Parameter handlers, called by the Doravo's dispatch under
// the plug-in lock.
#pragma once

#include "commands/ParamHandlerEntry.h"

class LooperControl;

class MusicalTimeCommands
{
  public:
    static void Quantize(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void HostPosition(LooperControl& looper, const ParamHandlerEntry& entry, double value);
};
