// The one seam between the looper and its editor panels. The Doravo keeps every piece of state
// and formats every text itself; it hands the results to this class, which is the only code that
// touches editor controls. Until the panels are built the bodies are empty by design, so the
// looper runs headless (the status text stays observable through Doravo::StatusText()).
//
// Threading: called with the plug-in lock held, from handlers (host or GUI thread) and from the
// block processing (audio thread). Implementations only set control values and texts and mark
// them dirty; drawing happens later on the editor's timer.
#pragma once

namespace sovel
{
class StereoLoop;
}
using StereoLoop = sovel::StereoLoop;

// What the layer editor shows for the play track's focus layer.
struct LayerEditorView
{
    const StereoLoop* layer = nullptr; // null: grey the editor out and clear it
    int track = 0;
    int focusLayer = 0; // 1-based; 0 = none
    int layerCount = 0; // active and redo layers of the play track
    // Knob positions (normalized 0..1) derived from the layer's own settings.
    double level = 0.0;
    double pan = 0.5;
    double direction = 0.0;
    double rate = 0.5;
    double feedback = 0.5;
    double blend = 1.0;
    double phase = 0.0;
    const char* lengthText = "";
};

// The summary texts of one track (strip and track panel).
struct TrackTexts
{
    const char* stripLength;  // "%.1lfs" or "---"
    const char* panelLength;  // "%.1lfs"
    const char* activeLayers; // "Active Layers: %d"
    const char* redoLayers;   // "Redo Layers: %d" or ""
    const char* focusNumber;  // "Focus = %d"
    const char* focusOfCount; // "%d / %d" on the play track, else ""
};

class EditorPanels
{
public:
    // Footer
    void ShowStatus(const char* text);
    // Every editor control bound to the parameter takes this normalized value from the plug-in
    // side (no parameter change, no notification).
    void SetControlsFromPlug(int paramIndex, double normalized);
    // Every editor control bound to the parameter follows its current value.
    void RefreshParamControls(int paramIndex);

    // Track and mixer views
    void ShowTrackTexts(int track, const TrackTexts& texts);
    void ShowLayerEditor(const LayerEditorView& view);
    void RedrawLayerViews(int track);
    void SetMeter(int track, double value);
    void SetTrackPosition(int track, double position);
    void SetFocusLayerPosition(double position);
    void ShowTracksView();
    void ShowLayersView(int playTrack);
    void ShowRecordingPanel(bool visible);

    // Recorder, edit and memory panels
    void SetRecordTrackLetter(const char* letter);
    void SetRecordingPanelSampleRate(double sampleRate);
    void ShowTake(const StereoLoop* pendingLayer, const char* lengthText);
    void ClearTake();
    void GreyReplaceControls(bool greyed);
    void ShowMemoryInUse(const char* text);
    void ShowDataRate(const char* text);
};
