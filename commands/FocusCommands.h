// Play and record track focus, and the editor's two views.
// Every function is a parameter handler: called by the Doravo's dispatch under the plug-in lock.
#pragma once

#include "commands/ParamHandlerEntry.h"

class LooperControl;

class FocusCommands
{
  public:
    static void RecordPrevious(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void RecordNext(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void RecordSelect(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void PlayPrevious(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void PlayNext(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void PlaySelect(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void TracksView(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void LayersView(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Inspect(LooperControl& looper, const ParamHandlerEntry& entry, double value);
};
