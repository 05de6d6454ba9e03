#include "commands/LayerCommands.h"

#include "core/Doravo.h"

using sovel::StereoLoop;

// With Quantize on, each of these four waits for the next beat or bar of a playing host: the
// handler arms it, the audio block runs the Run... body on the boundary sample.
void LayerCommands::Record(Doravo& plug, const ParamHandlerEntry&, double value)
{
    const bool pressed = IsPressed(value);
    using Action = Doravo::RecorderAction;
    if (!plug.DeferToGrid(pressed ? Action::kRecord : Action::kStop))
    {
        RunRecord(plug, pressed);
    }
}

void LayerCommands::RunRecord(Doravo& plug, bool pressed)
{
    if (pressed)
    {
        plug.StartRecording(false);
        plug.ShowStatus("Record");
    }
    else
    {
        plug.StopRecording();
        plug.ShowStatus("Stop Record");
    }
}

void LayerCommands::Replace(Doravo& plug, const ParamHandlerEntry&, double value)
{
    const bool pressed = IsPressed(value);
    using Action = Doravo::RecorderAction;
    if (!plug.DeferToGrid(pressed ? Action::kReplace : Action::kStop))
    {
        RunReplace(plug, pressed);
    }
}

void LayerCommands::RunReplace(Doravo& plug, bool pressed)
{
    if (pressed)
    {
        if (plug.mRecording != 0)
        {
            plug.StopRecording();
        }
        plug.StartRecording(true);
        plug.ShowStatus("Replace");
    }
    else
    {
        plug.StopRecording();
        plug.ShowStatus("Replace Stop");
    }
}

void LayerCommands::Multiply(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value) && !plug.DeferToGrid(Doravo::LayerAction::kMultiply))
    {
        RunMultiply(plug);
    }
}

void LayerCommands::RunMultiply(Doravo& plug)
{
    plug.mTracks[plug.mPlayTrack].MultiplyLayer(plug.mTrackDisplay[plug.mPlayTrack].focusLayer - 1);
    plug.RefreshTrackDisplays();
    plug.ShowStatus("Multiply");
}

void LayerCommands::Divide(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value) && !plug.DeferToGrid(Doravo::LayerAction::kDivide))
    {
        RunDivide(plug);
    }
}

void LayerCommands::RunDivide(Doravo& plug)
{
    plug.mTracks[plug.mPlayTrack].DivideLayer(plug.mTrackDisplay[plug.mPlayTrack].focusLayer - 1);
    plug.RefreshTrackDisplays();
    plug.ShowStatus("Divide");
}

// A take in progress is finished but kept uncommitted in the pending layer: the next Redo
// commits it, the next recording discards it.
void LayerCommands::Undo(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    plug.mRecording = 0;
    plug.CancelArmedActions();
    plug.ResetRecorderControls();
    plug.mTracks[plug.mRecordTrack].UndoLayer();
    plug.ShowStatus("Undo");
    plug.FocusTopLayer();
}

void LayerCommands::Redo(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    plug.mTracks[plug.mRecordTrack].RedoLayer();
    plug.ShowStatus("Redo");
    plug.FocusTopLayer();
}

void LayerCommands::UndoAll(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    plug.mRecording = 0;
    plug.CancelArmedActions();
    plug.ResetRecorderControls();
    plug.mTracks[plug.mRecordTrack].UndoAllLayers();
    plug.ShowStatus("Undo All");
    plug.FocusTopLayer();
}

void LayerCommands::RedoAll(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    plug.mTracks[plug.mRecordTrack].RedoAllLayers();
    plug.ShowStatus("Redo All");
    plug.FocusTopLayer();
}

void LayerCommands::NextLayer(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    const int active = plug.mTracks[plug.mPlayTrack].ActiveLayers();
    int& focus = plug.mTrackDisplay[plug.mPlayTrack].focusLayer;
    focus = active == 0 ? 0 : (focus < active ? focus + 1 : 1);
    plug.RefreshTrackDisplays();
}

void LayerCommands::PreviousLayer(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    const int active = plug.mTracks[plug.mPlayTrack].ActiveLayers();
    int& focus = plug.mTrackDisplay[plug.mPlayTrack].focusLayer;
    focus = focus < 2 ? active : focus - 1;
    plug.RefreshTrackDisplays();
}

void LayerCommands::LayerLevel(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (StereoLoop* layer = plug.FocusLayerOfPlayTrack())
    {
        const double gain = plug.LevelGain(value);
        layer->SetLevel(gain);
        plug.ShowGain(gain);
    }
}

void LayerCommands::LayerDirection(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    if (StereoLoop* layer = plug.FocusLayerOfPlayTrack())
    {
        const int direction = ChoiceOf(entry, value);
        layer->SetDirection(direction);
        plug.ShowStatus(ChoiceText(entry, direction));
    }
}

void LayerCommands::LayerRate(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (StereoLoop* layer = plug.FocusLayerOfPlayTrack())
    {
        const double rate = Doravo::RateFactor(value);
        layer->SetRate(rate);
        plug.ShowStatusFormat("%.*lf", 2, rate);
        plug.mTracks[plug.mPlayTrack].FindLongestLayer();
        plug.RefreshLayerEditor();
        if (plug.mLayersViewVisible)
        {
            plug.mPanels.RedrawLayerViews(plug.mPlayTrack);
        }
    }
}

void LayerCommands::LayerFeedback(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (StereoLoop* layer = plug.FocusLayerOfPlayTrack())
    {
        const double feedback = Doravo::FeedbackFactor(value);
        layer->SetFeedback(feedback);
        plug.ShowGain(feedback);
    }
}

void LayerCommands::LayerBlend(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (StereoLoop* layer = plug.FocusLayerOfPlayTrack())
    {
        layer->SetBlend(value);
    }
    plug.ShowGain(value);
}

void LayerCommands::LayerPhase(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (StereoLoop* layer = plug.FocusLayerOfPlayTrack())
    {
        layer->SetPhase(value);
    }
    plug.ShowStatusFormat("%01.lf deg", value * 360.0);
    plug.RefreshTrackDisplays();
}

void LayerCommands::LayerMute(Doravo& plug, const ParamHandlerEntry&, double value)
{
    const bool muted = IsPressed(value);
    if (StereoLoop* layer = plug.FocusLayerOfPlayTrack())
    {
        layer->SetMuted(muted);
        plug.ShowStatus(muted ? "Layer Mute" : "Layer Unmute");
    }
    plug.RefreshTrackDisplays();
}

void LayerCommands::LayerPan(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (StereoLoop* layer = plug.FocusLayerOfPlayTrack())
    {
        layer->SetPan(value);
    }
    plug.ShowPan(value);
    plug.RefreshTrackDisplays();
}

void LayerCommands::LayerRestore(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    if (StereoLoop* layer = plug.FocusLayerOfPlayTrack())
    {
        layer->RestoreDefaults();
    }
    plug.ShowStatus("Restore");
    plug.RefreshTrackDisplays();
}
