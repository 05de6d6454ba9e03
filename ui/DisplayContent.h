// What the plug-in hands to the editor's display seam for its composite read-outs, and the
// plain copies the editor shows them from. The plug-in computes and formats everything; the
// editor only shows it. Pointers in the first two need to live only for the call.
#pragma once

#include "ui/ThumbnailLayout.h"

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

// The width of the mini waveforms, in columns (one value per pixel column).
inline constexpr int kWaveformColumns = 80;

// What one track's layer editor shows, copied out of the engine: no pointers into it.
struct LayerEditorShown
{
    static constexpr int kRows = 10; // the rows of the layer list

    // The layer (1-based) in the bottom row: the focus layer is always listed, at most in the
    // top row; the newest layers are on top.
    static int FirstListed(int focusLayer)
    {
        return focusLayer - (kRows - 1) > 1 ? focusLayer - (kRows - 1) : 1;
    }

    bool hasLayer = false; // false: grey the editor out and clear it
    int track = 0;
    int focusLayer = 0;
    int layerCount = 0;
    char lengthText[32] = "";
    // The spans of the listed layers, from the bottom row up (see LooperEditor's layer list).
    ThumbnailSpan rows[kRows];
    double waveform[kWaveformColumns] = {}; // one cycle of the focus layer's left channel
};

// The take the recorder shows.
struct TakeShown
{
    bool shown = false; // false: cleared
    char lengthText[32] = "";
    double waveform[kWaveformColumns] = {};
};
