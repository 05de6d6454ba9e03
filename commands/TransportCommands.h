// Transport handlers: play, pause, stop, rewind and reset of all tracks, host sync, focus sync,
// panic. Every function is a parameter handler: called by the Doravo's dispatch under the plug-in
// lock.
#pragma once

#include "commands/ParamHandlerEntry.h"

class LooperControl;

class TransportCommands
{
  public:
    static void Play(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Pause(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Stop(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Rewind(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Reset(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void HostSync(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void FocusSync(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Panic(LooperControl& looper, const ParamHandlerEntry& entry, double value);
};
