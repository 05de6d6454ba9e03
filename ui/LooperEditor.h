// The looper's editor: builds every panel and control onto the graphics surface and carries out
// the display operations of the plug-in (texts, read-outs, view switching, the layer editor).
// The plug-in formats every text and keeps every piece of state; this class only puts them into
// controls and marks those for redrawing, which the editor window's timer does later.
//
// Threading: under the plug-in lock. Operations marked noexcept also run on the audio thread
// and never allocate.
#pragma once

#include "engine/IndexableList.h"
#include "ui/DisplayContent.h"
#include "ui/EditPanel.h"
#include "ui/EditorLayout.h"
#include "ui/FooterPanel.h"
#include "ui/GuiBuilder.h"
#include "ui/MemoryPanel.h"
#include "ui/MixerView.h"
#include "ui/RecordingPanel.h"
#include "ui/TrackView.h"

#include <atomic>
#include <memory>

class IGraphics;
class IPlugBase;

class LooperEditor
{
  public:
    using Track = sovel::IndexableList<sovel::StereoLoop>;
    static constexpr int kTrackCount = EditorLayout::kTrackCount;

    // Builds every panel onto the surface, whose background must already be attached. Both
    // views start hidden; the recorder, footer and memory panels start shown. The tracks must
    // outlive the editor's controls.
    LooperEditor(IPlugBase& plug, IGraphics& graphics, const Track* const (&tracks)[kTrackCount]);
    LooperEditor(const LooperEditor&) = delete;
    LooperEditor& operator=(const LooperEditor&) = delete;

    // --- footer and parameters ---
    void ShowStatus(const char* text) noexcept;
    void SetControlsFromPlug(int param, double normalized) noexcept;
    void RefreshParamControls(int param) noexcept;

    // --- tracks and layers ---
    void ShowTrackTexts(int track, const TrackTexts& texts);
    void ShowLayerEditor(const LayerEditorView& view);
    void RedrawLayerViews(int track);
    void SetMeter(int track, double value) noexcept;
    void SetTrackPosition(int track, double position) noexcept;
    void SetFocusLayerPosition(double position) noexcept;
    void ShowTracksView();
    void ShowLayersView(int playTrack);
    // Every control of the mixer view follows its parameter (no view change).
    void RefreshMixerControls();

    // --- recorder, edit and memory ---
    void ShowRecordingPanel(bool visible);
    void SetRecordTrackLetter(const char* letter);
    void ShowTake(const sovel::StereoLoop* layer, const char* lengthText) noexcept;
    void ClearTake() noexcept;
    void GreyReplaceControls(bool greyed);
    void ShowMemoryInUse(const char* text) noexcept;
    void ShowDataRate(const char* text) noexcept;

    FooterPanel& Footer() { return *mFooter; }
    // Where the beat indicator reads the host's beat (the plug-in publishes it).
    void SetBeatSource(const std::atomic<int>* beat);
    TrackView& Tracks() { return *mTrackView; }
    MixerView& Mixer() { return *mMixerView; }
    MemoryPanel& Memory() { return *mMemory; }
    RecordingPanel& Recorder() { return *mRecorder; }
    EditPanel& Edit() { return *mEdit; }
    GuiBuilder& Builder() { return mBuilder; }

  private:
    static constexpr int kMetersPerTrack = 5; // strip, own panel, three slivers elsewhere

    void RefreshLayerList(LayerEditPanel& editor, int track, int focusLayer, int layerCount);
    void ClearLayerEditor(LayerEditPanel& editor);
    void CollectMeters();

    IPlugBase& mPlug;
    GuiBuilder mBuilder;
    const Track* mTracks[kTrackCount];
    std::unique_ptr<FooterPanel> mFooter;
    std::unique_ptr<TrackView> mTrackView;
    std::unique_ptr<MixerView> mMixerView;
    std::unique_ptr<MemoryPanel> mMemory;
    std::unique_ptr<RecordingPanel> mRecorder;
    std::unique_ptr<EditPanel> mEdit;
    IControl* mMeters[kTrackCount][kMetersPerTrack] = {};
    int mLayerEditorTrack = 0; // the track whose layer editor shows the focus layer
};
