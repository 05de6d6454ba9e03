// Recording commands, undo and redo, multiply and divide, focus layer movement and the focus
// layer's settings. Every function is a parameter handler: called by the Doravo's dispatch under
// the plug-in lock.
#pragma once

#include "commands/ParamHandlerEntry.h"

// Handlers reach the looper only through references to this interface.
class LooperControl;

// Holds no state: every member is static and acts only through the LooperControl it is given.
class LayerCommands
{
  public:
    // Records while the switch is held. A press starts the take and a release stops it, and either
    // may wait for the grid.
    static void Record(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    // Like Record, but starts a replacing take and ends any take already running first.
    static void Replace(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    // A press multiplies or divides the play track's focus layer, possibly on the next boundary.
    static void Multiply(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Divide(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    // The commands' actions, run at once or, quantized, on the boundary.
    static void RunRecord(LooperControl& looper, bool pressed);
    static void RunReplace(LooperControl& looper, bool pressed);
    static void RunMultiply(LooperControl& looper);
    static void RunDivide(LooperControl& looper);
    // Undo and redo act on the record track and then move the focus to its top layer.
    static void Undo(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void Redo(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void UndoAll(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void RedoAll(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    // Step the play track's focus layer, wrapping around its active layers.
    static void NextLayer(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void PreviousLayer(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    // These change the play track's focus layer and leave it alone when there is none.
    static void LayerLevel(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void LayerDirection(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void LayerRate(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void LayerFeedback(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void LayerBlend(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void LayerPhase(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void LayerMute(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void LayerPan(LooperControl& looper, const ParamHandlerEntry& entry, double value);
    static void LayerRestore(LooperControl& looper, const ParamHandlerEntry& entry, double value);
};
