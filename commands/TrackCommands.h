// Per-track mixer handlers, one function for the four tracks of a group (track = index - first
// index). Every function is a parameter handler: called by the Doravo's dispatch under the plug-in
// lock.
#pragma once

#include "core/ParamHandlerEntry.h"

class TrackCommands
{
  public:
    static void Start(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Rewind(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Mute(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Solo(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void OutputBus(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Rate(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Direction(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Feedback(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Level(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Blend(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Restore(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Phase(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Pan(Doravo& plug, const ParamHandlerEntry& entry, double value);
};
