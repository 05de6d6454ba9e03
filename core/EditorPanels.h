// The one seam between the looper and its editor. The Doravo keeps every piece of state and
// formats every text itself; it hands the results to this class, which publishes them as plain
// copies for the editor. Before Build (and if the editor could not be built) every call does
// nothing, so the looper also runs headless; the status text stays observable through
// Doravo::StatusText().
//
// Threading: the display operations are called with the plug-in lock held, from handlers (host
// or GUI thread) and from the block processing (audio thread). They only write into storage
// reserved at Build (texts into char arrays, values, waveform columns measured from the layer,
// one sequence number per item): bounded, no allocation, no control touched. The GUI thread
// pulls through the graphics surface (IGraphics::PullFromPlug): CopyFromPlug copies that storage
// under the lock, ApplyToControls puts the copy into the controls, in publishing order, after
// the lock is released. Parameter values go through the surface's own published values.
#pragma once

#include "engine/IndexableList.h"
#include "gui/DisplaySource.h"
#include "ui/DisplayContent.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class IGraphics;
class IPlugBase;
class LooperEditor;

class EditorPanels : public DisplaySource
{
  public:
    static constexpr int kTrackCount = 4;
    static constexpr int kTextChars = 64;

    EditorPanels();
    ~EditorPanels() override;
    EditorPanels(const EditorPanels&) = delete;
    EditorPanels& operator=(const EditorPanels&) = delete;

    // Builds the 720 x 650 editor with all panels and controls and hands its surface to the
    // plug-in, which owns it from then on. The tracks must live as long as the plug-in; they
    // are read under the plug-in lock only, by the display operations.
    void Build(IPlugBase& plug, const sovel::Track* const (&tracks)[kTrackCount]);
    // The built editor, or null before Build. Its controls belong to the GUI thread.
    LooperEditor* Editor() const { return mEditor.get(); }
    // Wired once after Build: the beat indicator reads the host's beat from this relaxed atomic
    // at the GUI timer's dirty scan (it must outlive the editor); the audio block only stores it.
    void SetBeatSource(const std::atomic<int>& beat);

    // --- Display operations (plug-in side, under the plug-in lock) ---------------------------

    // Footer
    void ShowStatus(const char* text) noexcept;
    // Every editor control bound to the parameter takes this normalized value from the plug-in
    // side (no parameter change, no notification).
    void SetControlsFromPlug(int paramIndex, double normalized) noexcept;
    // Every editor control bound to the parameter follows its current value.
    void RefreshParamControls(int paramIndex) noexcept;
    // Whether an editor control shows the parameter, and the normalized value those controls
    // show once the GUI has caught up.
    bool ShowsParameter(int paramIndex) const noexcept;
    double ShownValue(int paramIndex) const noexcept;

    // Track and mixer views
    void ShowTrackTexts(int track, const TrackTexts& texts) noexcept;
    // Copies what the view shows: texts, the listed layers' spans and one cycle of the layer's
    // waveform (one value per column), and publishes the layer's knob positions as the values of
    // the layer parameters' controls.
    void ShowLayerEditor(const LayerEditorView& view) noexcept;
    // The track's listed layers measured again and redrawn.
    void RedrawLayerViews(int track) noexcept;
    void SetMeter(int track, double value) noexcept;
    void SetTrackPosition(int track, double position) noexcept;
    void SetFocusLayerPosition(double position) noexcept;
    // The mixer view shown (track view hidden), its controls updated from the parameters.
    void ShowTracksView() noexcept;
    // The track view shown with only the play track's panel, its controls updated from the
    // parameters (mixer view hidden).
    void ShowLayersView(int playTrack) noexcept;
    // Every control of the mixer view follows its parameter.
    void RefreshMixerControls() noexcept;
    void ShowRecordingPanel(bool visible) noexcept;

    // Recorder, edit and memory panels
    void SetRecordTrackLetter(const char* letter) noexcept;
    // A null layer changes nothing.
    void ShowTake(const sovel::StereoLoop* pendingLayer, const char* lengthText) noexcept;
    void ClearTake() noexcept;
    void GreyReplaceControls(bool greyed) noexcept;
    void ShowMemoryInUse(const char* text) noexcept;
    void ShowDataRate(const char* text) noexcept;

    // --- DisplaySource (GUI thread) -----------------------------------------------------------
    void CopyFromPlug() override;
    void ApplyToControls(IGraphics& graphics) override;

  private:
    // What is published, one sequence number each.
    enum Item : int
    {
        kStatus,
        kTrackTexts,
        kLayerEditor = kTrackTexts + kTrackCount,
        kLayerRedraw = kLayerEditor + kTrackCount,
        kMeter = kLayerRedraw + kTrackCount,
        kPosition = kMeter + kTrackCount,
        kFocusPosition = kPosition + kTrackCount,
        kView,
        kMixerRefresh,
        kRecorderShown,
        kRecordLetter,
        kTake,
        kGreyReplace,
        kMemory,
        kDataRate,
        kItemCount
    };

    struct TrackTextsCopy
    {
        char stripLength[32];
        char panelLength[32];
        char activeLayers[32];
        char redoLayers[32];
        char focusNumber[32];
        char focusOfCount[32];
    };

    // Plain data only, copied whole.
    struct Published
    {
        uint64_t seq[kItemCount] = {}; // 0: never published
        char status[kTextChars] = "";
        TrackTextsCopy trackTexts[kTrackCount] = {};
        LayerEditorShown layerEditor[kTrackCount];
        double meter[kTrackCount] = {};
        double position[kTrackCount] = {};
        double focusPosition = 0.0;
        bool layersView = false;
        int playTrack = 0;
        bool recorderShown = false;
        char recordLetter[8] = "";
        TakeShown take;
        bool greyReplace = false;
        char memory[kTextChars] = "";
        char dataRate[kTextChars] = "";
    };

    bool Built() const noexcept { return mEditor != nullptr; }
    void Stamp(Item item) noexcept;
    void MeasureRows(int track) noexcept;
    void CaptureParams(std::vector<double>& values) const noexcept;
    void Apply(int item);

    // Set at Build and fixed afterwards. The editor's controls belong to the GUI thread.
    std::unique_ptr<LooperEditor> mEditor;
    IPlugBase* mPlug = nullptr;
    IGraphics* mGraphics = nullptr;                // owned by the plug-in, which outlives this
    const sovel::Track* mTracks[kTrackCount] = {}; // read under the lock

    // Guarded by the plug-in lock; sized at Build.
    Published mPublished;
    std::vector<double> mViewParams;  // parameter values a view switch shows
    std::vector<double> mMixerParams; // parameter values a mixer refresh shows

    // GUI thread only.
    Published mPulled;
    std::vector<double> mPulledViewParams;
    std::vector<double> mPulledMixerParams;
    uint64_t mApplied[kItemCount] = {};
};
