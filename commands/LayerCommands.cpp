/*
 * Turns parameter changes into looper edits: recording, the layer stack of a track, and the
 * settings of the play track's focus layer. Record, Replace, Multiply and Divide first offer their
 * action to DeferToGrid and call their Run... body only when it declines. Undo, redo and layer
 * stepping act only on a press and work on the record or play track. The per-layer setters act on
 * every value and leave the layer alone when the play track has no focus layer. Most handlers end
 * by refreshing a display so the editor follows the change.
 */
#include "commands/LayerCommands.h"

#include "commands/LooperControl.h"
#include "commands/ParameterIndex.h"
#include "commands/ValueMappings.h"

using sovel::StereoLoop;

// With Quantize on, each of these four waits for the next beat or bar of a playing host: the
// handler arms it, the audio block runs the Run... body on the boundary sample.
void LayerCommands::Record(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    // A release maps to kStop, so letting go of a quantized Record also waits for the boundary
    // before the take ends.
    const bool pressed = IsPressed(value);
    using Action = RecorderAction;
    if (!looper.DeferToGrid(pressed ? Action::kRecord : Action::kStop))
    {
        RunRecord(looper, pressed);
    }
}

void LayerCommands::RunRecord(LooperControl& looper, bool pressed)
{
    if (pressed)
    {
        // false asks for a normal recording; RunReplace passes true for a replacing one.
        looper.StartRecording(false);
        looper.ShowStatus("Record");
    }
    else
    {
        looper.StopRecording();
        looper.ShowStatus("Stop Record");
    }
}

void LayerCommands::Replace(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    const bool pressed = IsPressed(value);
    using Action = RecorderAction;
    if (!looper.DeferToGrid(pressed ? Action::kReplace : Action::kStop))
    {
        RunReplace(looper, pressed);
    }
}

void LayerCommands::RunReplace(LooperControl& looper, bool pressed)
{
    if (pressed)
    {
        // A running take is stopped first, so switching from Record to Replace ends that take
        // before the replace take starts.
        if (looper.IsRecording())
        {
            looper.StopRecording();
        }
        looper.StartRecording(true);
        looper.ShowStatus("Replace");
    }
    else
    {
        looper.StopRecording();
        looper.ShowStatus("Replace Stop");
    }
}

void LayerCommands::Multiply(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    // Only a press does anything; a release is neither deferred nor run.
    if (IsPressed(value) && !looper.DeferToGrid(LayerAction::kMultiply))
    {
        RunMultiply(looper);
    }
}

void LayerCommands::RunMultiply(LooperControl& looper)
{
    const int track = looper.PlayTrack();
    // FocusLayer is 1-based with 0 meaning none, so subtracting 1 gives a 0-based index; with no
    // focus layer it passes -1.
    looper.EditTrack(track).MultiplyLayer(looper.FocusLayer(track) - 1);
    looper.RefreshTrackDisplays();
    looper.ShowStatus("Multiply");
}

void LayerCommands::Divide(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value) && !looper.DeferToGrid(LayerAction::kDivide))
    {
        RunDivide(looper);
    }
}

void LayerCommands::RunDivide(LooperControl& looper)
{
    const int track = looper.PlayTrack();
    looper.EditTrack(track).DivideLayer(looper.FocusLayer(track) - 1);
    looper.RefreshTrackDisplays();
    looper.ShowStatus("Divide");
}

// A take in progress is finished but kept uncommitted in the pending layer: the next Redo
// commits it, the next recording discards it.
void LayerCommands::Undo(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    // This runs before UndoLayer, so a take in progress is finished into the pending layer and any
    // action waiting for the grid is dropped before the undo.
    looper.AbandonRecording();
    looper.EditTrack(looper.RecordTrack()).UndoLayer();
    looper.ShowStatus("Undo");
    // Undo changes which layers are active, so the focus goes back to the top one.
    looper.FocusTopLayer();
}

void LayerCommands::Redo(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    // Redo, like Undo, works on the record track, not the play track.
    looper.EditTrack(looper.RecordTrack()).RedoLayer();
    looper.ShowStatus("Redo");
    looper.FocusTopLayer();
}

void LayerCommands::UndoAll(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    // The same order as Undo: the take in progress is abandoned before every layer is undone.
    looper.AbandonRecording();
    looper.EditTrack(looper.RecordTrack()).UndoAllLayers();
    looper.ShowStatus("Undo All");
    looper.FocusTopLayer();
}

void LayerCommands::RedoAll(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    looper.EditTrack(looper.RecordTrack()).RedoAllLayers();
    looper.ShowStatus("Redo All");
    looper.FocusTopLayer();
}

void LayerCommands::NextLayer(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    const int track = looper.PlayTrack();
    const int active = looper.EditTrack(track).ActiveLayers();
    const int focus = looper.FocusLayer(track);
    // Steps forward and wraps after the last active layer. With 3 active layers, focus 3 gives 1,
    // focus 1 gives 2 and focus 0 gives 1. With no active layers the focus becomes 0 (none).
    looper.SetFocusLayer(track, active == 0 ? 0 : (focus < active ? focus + 1 : 1));
    looper.RefreshTrackDisplays();
}

void LayerCommands::PreviousLayer(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    const int track = looper.PlayTrack();
    const int active = looper.EditTrack(track).ActiveLayers();
    const int focus = looper.FocusLayer(track);
    // Steps back and wraps to the last layer. With 3 active layers, focus 1 or 0 gives 3 and focus
    // 3 gives 2. With no active layers this sets 0.
    looper.SetFocusLayer(track, focus < 2 ? active : focus - 1);
    looper.RefreshTrackDisplays();
}

void LayerCommands::LayerLevel(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (sovel::StereoLoop* layer = looper.FocusLayerOfPlayTrack())
    {
        const double gain = LevelGain(value);
        layer->SetLevel(gain);
        looper.ShowGain(gain);
    }
}

void LayerCommands::LayerDirection(LooperControl& looper, const ParamHandlerEntry& entry,
                                   double value)
{
    if (sovel::StereoLoop* layer = looper.FocusLayerOfPlayTrack())
    {
        // ChoiceOf turns the normalized value into the entry's choice index, which also picks the
        // text shown.
        const int direction = ChoiceOf(entry, value);
        layer->SetDirection(direction);
        looper.ShowStatus(ChoiceText(entry, direction));
    }
}

void LayerCommands::LayerRate(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (sovel::StereoLoop* layer = looper.FocusLayerOfPlayTrack())
    {
        const double rate = RateFactor(value);
        layer->SetRate(rate);
        // Shows two decimals: a rate of 1.5 reads "1.50".
        looper.ShowStatusFormat("%.*lf", 2, rate);
        // The longest layer is worked out again after the rate change, before the layer editor and
        // layer views redraw.
        looper.EditTrack(looper.PlayTrack()).FindLongestLayer();
        looper.RefreshLayerEditor();
        if (looper.LayersViewVisible())
        {
            looper.RedrawLayerViews(looper.PlayTrack());
        }
    }
}

void LayerCommands::LayerFeedback(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (sovel::StereoLoop* layer = looper.FocusLayerOfPlayTrack())
    {
        const double feedback = FeedbackFactor(value);
        layer->SetFeedback(feedback);
        looper.ShowGain(feedback);
    }
}

void LayerCommands::LayerBlend(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (sovel::StereoLoop* layer = looper.FocusLayerOfPlayTrack())
    {
        layer->SetBlend(value);
    }
    // The read-out is shown even when there is no focus layer, unlike Level and Feedback.
    looper.ShowGain(value);
}

void LayerCommands::LayerPhase(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (sovel::StereoLoop* layer = looper.FocusLayerOfPlayTrack())
    {
        layer->SetPhase(value);
    }
    // value is a fraction of a full turn, shown with no decimals: 0.25 reads "90 deg".
    looper.ShowStatusFormat("%01.lf deg", value * 360.0);
    looper.RefreshTrackDisplays();
}

void LayerCommands::LayerMute(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    // Mute follows the switch in both directions, so a release unmutes the layer.
    const bool muted = IsPressed(value);
    if (sovel::StereoLoop* layer = looper.FocusLayerOfPlayTrack())
    {
        layer->SetMuted(muted);
        looper.ShowStatus(muted ? "Layer Mute" : "Layer Unmute");
    }
    looper.RefreshTrackDisplays();
}

void LayerCommands::LayerPan(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (sovel::StereoLoop* layer = looper.FocusLayerOfPlayTrack())
    {
        layer->SetPan(value);
    }
    looper.ShowPan(value);
    looper.RefreshTrackDisplays();
}

void LayerCommands::LayerRestore(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    if (sovel::StereoLoop* layer = looper.FocusLayerOfPlayTrack())
    {
        layer->RestoreDefaults();
    }
    looper.ShowStatus("Restore");
    // The track displays refresh even when no layer was restored.
    looper.RefreshTrackDisplays();
}
