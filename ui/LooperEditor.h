// The looper's editor: builds every panel and control onto the graphics surface and carries out
// the display operations (texts, read-outs, view switching, the layer editor) on them. The
// plug-in formats every text and keeps every piece of state; its display seam (EditorPanels)
// publishes plain copies, and the GUI thread calls these operations with them when it pulls.
//
// Threading: GUI thread only (and the building thread, before the plug-in holds the surface).
// Nothing here reads the engine or keeps a pointer into it.
#pragma once

#include "ui/DisplayContent.h"
#include "ui/EditPanel.h"
#include "ui/EditorLayout.h"
#include "ui/FooterPanel.h"
#include "ui/GuiBuilder.h"
#include "ui/MemoryPanel.h"
#include "ui/MixerView.h"
#include "ui/RecordingPanel.h"
#include "ui/TrackView.h"

#include <memory>
#include <span>

class IGraphics;
class IPlugBase;

class LooperEditor
{
  public:
    static constexpr int kTrackCount = EditorLayout::kTrackCount;

    // Builds every panel onto the surface, whose background must already be attached. Both
    // views start hidden; the recorder, footer and memory panels start shown.
    LooperEditor(IPlugBase& plug, IGraphics& graphics);
    LooperEditor(const LooperEditor&) = delete;
    LooperEditor& operator=(const LooperEditor&) = delete;

    // --- footer ---
    void ShowStatus(const char* text) noexcept;

    // --- tracks and layers ---
    void ShowTrackTexts(int track, const TrackTexts& texts);
    void ShowLayerEditor(const LayerEditorShown& shown);
    // The rows of the track's layer list show these spans (bottom row first) and redraw.
    void RedrawLayerViews(int track, const ThumbnailSpan (&rows)[LayerEditorShown::kRows]);
    void SetMeter(int track, double value) noexcept;
    void SetTrackPosition(int track, double position) noexcept;
    void SetFocusLayerPosition(double position) noexcept;
    // The mixer view shown (track view hidden), its controls showing the parameter values
    // given (normalized, by parameter index).
    void ShowTracksView(std::span<const double> params);
    // The track view shown with only the play track's panel, its controls showing the
    // parameter values given (mixer view hidden).
    void ShowLayersView(int playTrack, std::span<const double> params);
    // Every control of the mixer view shows the parameter values given (no view change).
    void RefreshMixerControls(std::span<const double> params);

    // --- recorder, edit and memory ---
    void ShowRecordingPanel(bool visible);
    void SetRecordTrackLetter(const char* letter);
    void ShowTake(const TakeShown& take) noexcept;
    void ClearTake() noexcept;
    void GreyReplaceControls(bool greyed);
    void ShowMemoryInUse(const char* text) noexcept;
    void ShowDataRate(const char* text) noexcept;

    FooterPanel& Footer() { return *mFooter; }
    TrackView& Tracks() { return *mTrackView; }
    MixerView& Mixer() { return *mMixerView; }
    MemoryPanel& Memory() { return *mMemory; }
    RecordingPanel& Recorder() { return *mRecorder; }
    EditPanel& Edit() { return *mEdit; }
    GuiBuilder& Builder() { return mBuilder; }

  private:
    static constexpr int kMetersPerTrack = 5; // strip, own panel, three slivers elsewhere

    void RefreshLayerList(LayerEditPanel& editor, const LayerEditorShown& shown);
    void ClearLayerEditor(LayerEditPanel& editor);
    void CollectMeters();

    GuiBuilder mBuilder;
    std::unique_ptr<FooterPanel> mFooter;
    std::unique_ptr<TrackView> mTrackView;
    std::unique_ptr<MixerView> mMixerView;
    std::unique_ptr<MemoryPanel> mMemory;
    std::unique_ptr<RecordingPanel> mRecorder;
    std::unique_ptr<EditPanel> mEdit;
    IControl* mMeters[kTrackCount][kMetersPerTrack] = {};
    int mLayerEditorTrack = 0; // the track whose layer editor shows the focus layer
};
