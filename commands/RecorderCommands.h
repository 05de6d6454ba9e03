// Recorder settings: level, direction, rate, feedback, length mode, auto-play and blend of the next
// take. Every function is a parameter handler: called by the Doravo's dispatch under the plug-in
// lock.
#pragma once

#include "commands/ParamHandlerEntry.h"

class LooperControl;

class RecorderCommands
{
  public:
    static void RecordLevel(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void RecordDirection(LooperControl& looper, const ParamHandlerEntry& entry,
                                double value);
    static void RecordRate(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void RecordFeedback(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void RecordLength(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void AutoPlay(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void RecordBlend(LooperControl& looper, const ParamHandlerEntry& entry, double value);
};
