// Play and record track focus, and the editor's two views.
// Every function is a parameter handler: called by the Doravo's dispatch under the plug-in lock.
#pragma once

#include "core/ParamHandlerEntry.h"

class FocusCommands
{
  public:
    static void RecordPrevious(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void RecordNext(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void RecordSelect(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void PlayPrevious(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void PlayNext(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void PlaySelect(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void TracksView(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void LayersView(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Inspect(Doravo& plug, const ParamHandlerEntry& entry, double value);
};
