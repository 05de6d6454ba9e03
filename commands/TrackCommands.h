// Per-track mixer handlers, one function for the four tracks of a group (track = index - first
// index). Every function is a parameter handler: called by the Doravo's dispatch under the plug-in
// lock.
#pragma once

#include "commands/ParamHandlerEntry.h"

class LooperControl;

class TrackCommands
{
  public:
    static void Start(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Rewind(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Mute(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Solo(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void OutputBus(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Rate(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Direction(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Feedback(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Level(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Blend(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Restore(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Phase(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Pan(LooperControl& looper, const ParamHandlerEntry& entry, double value);
};
