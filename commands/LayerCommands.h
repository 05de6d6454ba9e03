// Recording commands, undo and redo, multiply and divide, focus layer movement and the focus
// layer's settings. Every function is a parameter handler: called by the Doravo's dispatch under
// the plug-in lock.
#pragma once

#include "core/ParamHandlerEntry.h"

class LayerCommands
{
  public:
    static void Record(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Replace(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Multiply(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Divide(Doravo& plug, const ParamHandlerEntry& entry, double value);
    // The commands' actions, run at once or, quantized, on the boundary.
    static void RunRecord(Doravo& plug, bool pressed);
    static void RunReplace(Doravo& plug, bool pressed);
    static void RunMultiply(Doravo& plug);
    static void RunDivide(Doravo& plug);
    static void Undo(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void Redo(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void UndoAll(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void RedoAll(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void NextLayer(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void PreviousLayer(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void LayerLevel(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void LayerDirection(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void LayerRate(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void LayerFeedback(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void LayerBlend(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void LayerPhase(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void LayerMute(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void LayerPan(Doravo& plug, const ParamHandlerEntry& entry, double value);
    static void LayerRestore(Doravo& plug, const ParamHandlerEntry& entry, double value);
};
