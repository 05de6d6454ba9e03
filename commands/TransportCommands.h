// Transport handlers: play, pause, stop, rewind and reset of all tracks, host sync, focus sync,
// panic. Every function is a parameter handler: called by the Doravo's dispatch under the plug-in
// lock.
#pragma once

#include "core/ParamHandlerEntry.h"

class TransportCommands
{
  public:
    static void Play(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Pause(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Stop(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Rewind(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Reset(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void HostSync(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void FocusSync(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Panic(Doravo& plug, const ParamHandlerEntry& entry, double value);
};
