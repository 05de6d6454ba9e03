// What a parameter handler may read and do with the looper: its tracks and their focus, the
// recorder, the transport, musical time, the mix and the display. The plug-in implements it;
// the handlers see nothing else of it. Every call is made under the plug-in lock.
#pragma once

#include "commands/MusicalTime.h"
#include "engine/IndexableList.h"
#include "engine/RecorderSettings.h"
#include "engine/StereoLoop.h"

class LooperControl
{
  public:
    static constexpr int kTrackCount = 4;

    // --- tracks and focus
    virtual sovel::Track& EditTrack(int track) = 0;
    virtual int PlayTrack() const = 0;
    virtual int RecordTrack() const = 0;
    virtual void SetPlayTrack(int track) = 0;
    virtual void SetRecordTrack(int track) = 0;
    virtual bool FocusSync() const = 0;
    virtual void SetFocusSync(bool on) = 0;
    // The focus layer of a track: 1-based, 0 = none.
    virtual int FocusLayer(int track) const = 0;
    virtual void SetFocusLayer(int track, int layer) = 0;
    // The focus layer of the play track, or null when it does not exist.
    virtual sovel::StereoLoop* FocusLayerOfPlayTrack() = 0;
    virtual void FocusTopLayer() = 0;
    virtual void Solo(int track, bool soloed) = 0;
    // Restores the track's seven setting parameters to their defaults as a user edit.
    virtual void RestoreTrackSettingParameters(int track) = 0;

    // --- recorder
    virtual sovel::RecorderSettings& EditRecorder() = 0;
    virtual bool IsRecording() const = 0;
    virtual void StartRecording(bool replace) = 0;
    virtual void StopRecording() = 0;
    // The recorder goes idle without committing (an undo deals with the take) and nothing
    // waits for the grid any more.
    virtual void AbandonRecording() = 0;

    // --- transport
    virtual void EnterPlay() = 0;
    virtual void EnterStop() = 0;
    virtual void EnterPause() = 0;
    // True when the transport played before it was paused.
    virtual bool PlayedBeforePause() const = 0;
    virtual void SetHostSync(bool on) = 0;
    virtual void Panic() = 0;

    // --- musical time: true means the command now waits for the next boundary (or a wait was
    // cancelled) and must not run now.
    virtual bool DeferToGrid(RecorderAction action) = 0;
    virtual bool DeferToGrid(LayerAction action) = 0;
    virtual void CancelArmedActions() = 0;
    virtual GridUnit Quantize() const = 0;
    virtual void SetQuantize(GridUnit unit) = 0;
    virtual bool FollowsHostPosition() const = 0;
    virtual void SetFollowHostPosition(bool follow) = 0;
    // A rewound track's loop starts again now.
    virtual void RestartTrackClock(int track) = 0;

    // --- mix and saving
    virtual void SetWetGain(double gain) = 0;
    virtual void SetDryGain(double gain) = 0;
    virtual void SetOutputLevelGain(double gain) = 0;
    virtual void SetDryOutputBus(int bus) = 0;
    virtual bool SavesLoops() const = 0;
    virtual void SetSaveLoops(bool save) = 0;

    // --- display
    virtual void ShowStatus(const char* text) = 0;
    void ShowStatusFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual void ShowGain(double gain) = 0;
    virtual void ShowPan(double pan) = 0;
    virtual void ShowDataRate() = 0;
    virtual void ShowTracksView() = 0;
    virtual void ShowLayersView() = 0;
    virtual bool TracksViewVisible() const = 0;
    virtual bool LayersViewVisible() const = 0;
    // The editor controls of a parameter show this value (the parameter itself is unchanged).
    virtual void ShowParameterValue(int index, double value) = 0;
    virtual void RedrawLayerViews(int track) = 0;
    virtual void RefreshTrackDisplays() = 0;
    virtual void RefreshLayerEditor() = 0;
    virtual void RefreshRecordingPanel() = 0;

  protected:
    ~LooperControl() = default;
};
