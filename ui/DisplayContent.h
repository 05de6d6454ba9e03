// What the plug-in hands to the editor for its two composite read-outs. The plug-in computes
// and formats everything; the editor only shows it. Text pointers need to live only for the
// call.
#pragma once

namespace sovel
{
class StereoLoop;
}

// What the layer editor shows for the play track's focus layer.
struct LayerEditorView
{
    const sovel::StereoLoop* layer = nullptr; // null: grey the editor out and clear it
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
    bool muted = false; // the layer's own mute (LyrMute)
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
