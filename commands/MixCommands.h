// Global mix handlers: output, wet and dry gains, dry routing, the global factors.
// Every function is a parameter handler: called by the Doravo's dispatch under the plug-in lock.
#pragma once

#include "commands/ParamHandlerEntry.h"

class LooperControl;

class MixCommands
{
  public:
    static void OutputGain(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void DryOut(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void GlobalRate(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void GlobalFeedback(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void GlobalBlend(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Attenuation(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    // Fade length of loop seams, punches and switches, in milliseconds (0 = off).
    static void SeamFade(LooperControl& looper, const ParamHandlerEntry& entry, double value);
};
