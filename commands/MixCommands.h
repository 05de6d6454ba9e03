// Global mix handlers: output, wet and dry gains, dry routing, the global factors.
// Every function is a parameter handler: called by the Doravo's dispatch under the plug-in lock.
#pragma once

#include "core/ParamHandlerEntry.h"

class MixCommands
{
  public:
    static void OutputGain(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void DryOut(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void GlobalRate(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void GlobalFeedback(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void GlobalBlend(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Attenuation(Doravo& plug, const ParamHandlerEntry& entry, double value);
    // Fade length of loop seams, punches and switches, in milliseconds (0 = off).
    static void SeamFade(Doravo& plug, const ParamHandlerEntry& entry, double value);
};
