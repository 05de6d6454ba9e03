// Recorder settings: level, direction, rate, feedback, length mode, auto-play and blend of the next
// take. Every function is a parameter handler: called by the Doravo's dispatch under the plug-in
// lock.
#pragma once

#include "core/ParamHandlerEntry.h"

class RecorderCommands
{
  public:
    static void RecordLevel(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void RecordDirection(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void RecordRate(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void RecordFeedback(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void RecordLength(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void AutoPlay(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void RecordBlend(Doravo& plug, const ParamHandlerEntry& entry, double value);
};
