// The one seam between the looper and its editor. The Doravo keeps every piece of state and
// formats every text itself; it hands the results to this class, which passes them to the
// editor's panels. Before Build (and if the editor could not be built) every call does nothing,
// so the looper also runs headless; the status text stays observable through
// Doravo::StatusText().
//
// Threading: called with the plug-in lock held, from handlers (host or GUI thread) and from the
// block processing (audio thread). The editor only sets control values and texts and marks them
// dirty; drawing happens later on the editor's timer.
#pragma once

#include "engine/IndexableList.h"
#include "ui/DisplayContent.h"

#include <atomic>
#include <memory>

class IPlugBase;
class LooperEditor;

using StereoLoop = sovel::StereoLoop;

class EditorPanels
{
  public:
    static constexpr int kTrackCount = 4;

    EditorPanels();
    ~EditorPanels();
    EditorPanels(const EditorPanels&) = delete;
    EditorPanels& operator=(const EditorPanels&) = delete;

    // Builds the 720 x 650 editor with all panels and controls and hands its surface to the
    // plug-in, which owns it from then on. The tracks must live as long as the plug-in.
    void Build(IPlugBase& plug,
               const sovel::IndexableList<sovel::StereoLoop>* const (&tracks)[kTrackCount]);
    // The built editor, or null before Build.
    LooperEditor* Editor() const { return mEditor.get(); }

    // Footer
    void ShowStatus(const char* text);
    // The beat indicator reads the host's beat from here (it must outlive the editor).
    void SetBeatSource(const std::atomic<int>& beat);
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
    // The mixer view shown (track view hidden), its controls updated from the parameters.
    void ShowTracksView();
    // The track view shown with only the play track's panel, its controls updated from the
    // parameters (mixer view hidden).
    void ShowLayersView(int playTrack);
    // Every control of the mixer view follows its parameter.
    void RefreshMixerControls();
    void ShowRecordingPanel(bool visible);

    // Recorder, edit and memory panels
    void SetRecordTrackLetter(const char* letter);
    // The Doravo formats the take's length with its own sample rate, so the recorder needs no
    // copy of it.
    void SetRecordingPanelSampleRate(double sampleRate);
    void ShowTake(const StereoLoop* pendingLayer, const char* lengthText);
    void ClearTake();
    void GreyReplaceControls(bool greyed);
    void ShowMemoryInUse(const char* text);
    void ShowDataRate(const char* text);

  private:
    // Runs f on the editor once it is built; before that the call changes nothing.
    template <typename F> void WithEditor(F&& f)
    {
        if (mEditor)
        {
            f(*mEditor);
        }
    }

    std::unique_ptr<LooperEditor> mEditor;
};
