// The looper plug-in: four tracks of layered loops, a recorder, a transport and the mix, driven
// entirely through parameters. Owns the tracks, the sample pool, the MIDI maps, the settings and
// the handler table through which every parameter change reaches its handler.
//
// Threading: every entry (audio blocks, parameter changes, MIDI, state, editor edits) runs with
// the framework's recursive plug-in lock held, so the fields need no other synchronisation. The
// editor's controls are not among them: the display seam (mPanels) publishes copies that the GUI
// thread pulls.
#pragma once

#include "commands/LooperControl.h"
#include "commands/ParamHandlerEntry.h"
#include "commands/SettingsTable.h"
#include "core/DisplayTexts.h"
#include "core/EditorPanels.h"
#include "core/HostGrid.h"
#include "core/LoopState.h"
#include "core/MidiLearn.h"
#include "core/MidiMap.h"
#include "core/OutputSmoother.h"
#include "core/ParameterTable.h"
#include "core/RefreshTimer.h"
#include "engine/IndexableList.h"
#include "engine/MemoryReserve.h"
#include "engine/PlayState.h"
#include "engine/RecorderSettings.h"
#include "engine/ResizableBuffer.h"
#include "engine/SampleBlockPool.h"
#include "engine/StereoLoop.h"
#include "plugin/IPlugVST.h"
#include "ui/EditorParams.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Doravo : public IPlugVST, public LooperControl
{
  public:
    // Dry output bus value that follows the record track's bus.
    static constexpr int kDryFollowsRecordTrack = 4;
    // effVendorSpecific with this index and ptr = a folder (a C string) exports the loops
    // there (ExportLoops); the call returns the number of files written, or -1.
    static constexpr int32_t kExportLoopsCall = FourCharCode("SvEx");
    static_assert(kExportLoopsCall == EditorParam::kExportLoopsCall);

    explicit Doravo(audioMasterCallback hostCallback);
    ~Doravo() override;
    Doravo(const Doravo&) = delete;
    Doravo& operator=(const Doravo&) = delete;

    // Framework hooks
    void OnReset() override;
    void ParameterChanged(int index) override;
    void ProcessBlock(double** inputs, double** outputs, int frames) noexcept override;
    void ProcessMidiMessage(const IMidiMessage& message) noexcept override;
    // Remembered as EditorScale in the user's own "Doravo.ini".
    void EditorScaleChosen(int percent) override;
    // State: the bank chunk carries the loops after the parameter values (DoravoState.cpp).
    bool SaveState(IStateChunk& chunk) override;
    int LoadState(const IStateChunk& chunk, int position) override;
    bool CaptureExtraState() override;
    bool AppendExtraState(IStateChunk& chunk) override;
    bool ReadExtraState(const IStateChunk& chunk, int position) override;
    void ApplyExtraState() override;
    void DiscardExtraState() override;
    bool IsCommandParameter(int index) const override;
    void ParametersRestored() override;
    intptr_t VendorSpecific(int32_t index, intptr_t value, void* ptr, float opt) override;

    // Writes the loops into the folder as stereo WAV files (DoravoExport.cpp): per track with
    // layers, "Track A.wav", one pass of its longest layer from the cycle start as the track
    // sounds, and per active layer "Track A layer 1.wav", the layer's recording over one
    // cycle from its start. Not on the audio thread; the plug-in lock is taken in short steps
    // only. Returns the number of files written, or -1 when one could not be written.
    int ExportLoops(const std::string& folder);
    int64_t AllocatorFallbacks() const noexcept override;

    void ApplySampleRate(double rate);
    // A parameter change that behaves like the user operating the parameter's editor controls:
    // the handler runs once when the value changes, and the host is told for its own parameters
    // even when it does not. normalized is 0..1; other values are clamped, a non-finite value or
    // an index outside the parameter list is ignored.
    void SetParameterFromMidi(int index, double normalized);
    // Adds the bindings of a MIDI map file (construction reads the user's copy, else the one
    // beside the module). A missing or unreadable file adds nothing.
    void LoadMidiMap(const char* path);
    // The bindings; entries may be read from any thread.
    const MidiMap& MidiBindings() const { return mMidiMap; }
    // GUI or host thread: one binding stored, or every binding replaced, under the plug-in lock.
    void SetMidiBinding(MidiBindingKind kind, int number, MidiMapEntry entry);
    void ReplaceMidiBindings(const MidiMap& bindings);
    // This instance's bindings as bytes for the host's saved state, and back (see
    // MidiBindingsCodec); bad bytes are refused and change nothing.
    std::vector<uint8_t> SaveMidiBindings() const;
    bool LoadMidiBindings(const uint8_t* data, std::size_t size);
    MidiLearn& Learn() { return mLearn; }

    // Recording (record track's pending layer)
    void StartRecording(bool replace) override;
    void StopRecording() override;

    // Musical time. A recorder or layer command from any path asks the quantizer first: true
    // means it now waits for the next boundary (or a wait was cancelled) and must not run now.
    bool DeferToGrid(RecorderAction action) override;
    bool DeferToGrid(LayerAction action) override;
    // Stop, Undo and Panic drop whatever waits for the grid.
    void CancelArmedActions() override;
    void SetQuantize(GridUnit unit) override;
    void SetFollowHostPosition(bool follow) override;
    // A rewound track's loop starts again now; the host-position follower counts from here.
    void RestartTrackClock(int track) override;
    GridUnit Quantize() const override { return mQuantize; }
    bool FollowsHostPosition() const override { return mFollowHostPosition; }
    RecorderAction ArmedRecorderAction() const { return mArmedRecorder; }
    LayerAction ArmedLayerAction() const { return mArmedLayer; }

    // Transport states
    void EnterPlay() override;
    void EnterStop() override;
    void EnterPause() override;

    // Focus and views
    void SetPlayTrack(int track) override;
    void SetRecordTrack(int track) override;
    void ShowTracksView() override;
    void ShowLayersView() override;
    void FocusTopLayer() override;
    void ResetRecorderControls();
    void Solo(int track, bool soloed) override;
    void Panic() override;
    // Restores the seven setting parameters of the track (feedback, blend, rate, direction,
    // level, phase, pan) to their defaults as a user edit, so their handlers run and the host
    // is told.
    void RestoreTrackSettingParameters(int track) override;

    // Display operations: texts are formatted here, the panels only show them.
    void ShowStatus(const char* text) override;
    void ShowGain(double gain) override;
    void ShowPan(double pan) override;
    void RefreshTrackTexts(int track);
    void RefreshLayerEditor() override;
    void RefreshTrackDisplays() override;
    void ShowDataRate() override;

    // Read access for the command handlers, the editor and tests.
    const char* StatusText() const { return mStatusText; }
    // The editor seam; its Editor() is null only if the editor was never built.
    EditorPanels& Panels() { return mPanels; }
    sovel::Track& TrackAt(int track) { return mTracks[track]; }
    const sovel::Track& TrackAt(int track) const { return mTracks[track]; }
    sovel::SampleBlockPool& Pool() { return mPool; }
    sovel::MemoryReserve& Reserve() { return mReserve; }
    int PlayTrack() const override { return mPlayTrack; }
    int RecordTrack() const override { return mRecordTrack; }
    sovel::PlayState PlayState() const { return mPlayState; }
    bool IsRecording() const override { return mRecording != 0; }
    bool IsReplacing() const { return mReplace != 0; }
    const sovel::RecorderSettings& Recorder() const { return mRecorder; }
    bool FocusSync() const override { return mFocusSync != 0; }
    bool HostSync() const { return mHostSync != 0; }
    int FocusLayer(int track) const override { return mTrackDisplay[track].focusLayer; }
    bool LayersViewVisible() const override { return mLayersViewVisible; }
    bool TracksViewVisible() const override { return mTracksViewVisible; }
    double SampleRate() const { return mSampleRate; }
    const OutputSmoother& Smoother() const { return mSmoother; }
    const SettingsTable& Settings() const { return mSettings; }
    const ParamHandlerEntry* HandlerEntry(int index) const;
    MidiMapEntry ControllerBinding(int controller) const { return mMidiMap.Controller(controller); }
    MidiMapEntry NoteBinding(int note) const { return mMidiMap.Note(note); }
    // The focus layer of the play track, or null when it does not exist.
    sovel::StereoLoop* FocusLayerOfPlayTrack() override;

    // The rest of what the handlers may do (LooperControl).
    sovel::Track& EditTrack(int track) override { return mTracks[track]; }
    void SetFocusSync(bool on) override { mFocusSync = on ? 1 : 0; }
    void SetFocusLayer(int track, int layer) override { mTrackDisplay[track].focusLayer = layer; }
    sovel::RecorderSettings& EditRecorder() override { return mRecorder; }
    void AbandonRecording() override;
    bool PlayedBeforePause() const override { return mPlayingFlag == 1; }
    void SetHostSync(bool on) override { mHostSync = on ? 1 : 0; }
    void SetWetGain(double gain) override { mWetGain = gain; }
    void SetDryGain(double gain) override { mDryGain = gain; }
    void SetOutputLevelGain(double gain) override { mOutputLevelGain = gain; }
    void SetDryOutputBus(int bus) override { mDryOutputBus = bus; }
    bool SavesLoops() const override { return mSaveLoops; }
    void SetSaveLoops(bool save) override { mSaveLoops = save; }
    void ShowParameterValue(int index, double value) override;
    void RedrawLayerViews(int track) override;
    void RefreshRecordingPanel() noexcept override;

  private:
    friend class LoopCopier;

    struct TrackDisplayState
    {
        double lastShownPosition = 0.0;
        int focusLayer = 0; // 1-based; 0 = none
    };

    void LoadSettings();
    // The editor's scale from the EditorScale setting; without one the screen decides.
    void ApplyEditorScale();
    // Under the lock: everything of the loops but their samples, for saving.
    void SnapshotLoops(LoopSnapshot& snapshot) const;
    // Without the lock: the snapshot's loops with their samples, copied in short locked steps;
    // false when the stacks kept changing.
    bool CopyLoops(LoopSnapshot& snapshot, std::vector<std::uint8_t>& payload);
    // Sizes the mix, recorder and input-copy buffers for the host's block size.
    void PrepareBlockBuffers();
    // Sets a parameter's stored value (real value, clamped to its range) without running its
    // handler or telling the host, and lets its editor controls follow.
    void StoreParameterValue(int index, double value);
    void ShowMemoryUse() noexcept;
    void RefreshPositions() noexcept;
    void RefreshMeters(bool playing) noexcept;
    void FollowHostTransport(bool running) noexcept;
    // The master factors of one block: the smoother advances once per block, however many
    // spans a boundary splits it into.
    struct MixFactors
    {
        bool ready = false;
        double wet = 0.0;
        double dry = 0.0;
    };
    void MixBlock(double** inputs, double** outputs, int frames,
                  const MixFactors& factors) noexcept;
    // Renders frames samples from offset: the mix while the transport plays, silence else.
    void RenderSpan(double** inputs, double** outputs, int offset, int frames,
                    MixFactors& factors) noexcept;
    void ReadHostGrid() noexcept;
    // Quantize is on and the last block had the host's grid.
    bool QuantizeApplies();
    void ShowWaitingForGrid();
    // Runs the waiting commands on the boundary sample (the block is split there).
    void RunArmedActions() noexcept;
    // Commands that cannot wait for a grid the host no longer gives.
    void DropArmedActions() noexcept;
    void FollowHostPosition() noexcept;
    int OutputChannelOfBus(int bus) const noexcept;

    double mSampleRate = 44100.0;
    int32_t mHostPosition = -2;
    uint8_t mHostWasPlaying = 0;
    SettingsTable mSettings;
    // The CC map and the note map.
    MidiMap mMidiMap;
    MidiLearn mLearn{*this};
    double mOutputLevelGain = 1.0;
    double mDryGain = 1.0;
    double mWetGain = 1.0;
    int32_t mDryOutputBus = 0;
    OutputSmoother mSmoother;
    // Keeps sample blocks, index leaves and spare layers ready for the audio side and frees
    // what it gives back, on a thread of its own. Declared first of the engine: the pool and
    // the tracks hand it their memory when they go.
    sovel::MemoryReserve mReserve;
    // Declared before the tracks so that it outlives them: their layers give their sample
    // blocks back to it when they are destroyed.
    sovel::SampleBlockPool mPool;
    sovel::Track mTracks[kTrackCount];
    int32_t mPlayTrack = 0;
    int32_t mRecordTrack = 0;
    uint8_t mFocusSync = 1;
    int32_t mPlayingFlag = 0;
    sovel::PlayState mPlayState = sovel::PlayState::kStopped;
    uint8_t mHostSync = 0;
    uint8_t mRecording = 0;
    RefreshTimer mMeterTimer;
    EditorPanels mPanels;
    bool mLayersViewVisible = false;
    bool mTracksViewVisible = false;
    char mStatusText[DisplayTexts::kTextChars] = {};
    char mStatusBuffer[DisplayTexts::kTextChars] = {};
    TrackDisplayState mTrackDisplay[kTrackCount];
    double mFocusLayerLastPosition = 0.0;
    // Recorder settings: attenuation, blend, length mode, direction, auto-play, record rate.
    sovel::RecorderSettings mRecorder;
    uint8_t mReplace = 0;
    RefreshTimer mMemoryTimer;
    RefreshTimer mPositionTimer;
    RefreshTimer mRecordingPanelTimer;
    const ParamHandlerEntry* mHandlerTable[kParameterCount] = {};
    // Copies of the inputs for hosts that pass an input buffer as an output too.
    sovel::ResizableBuffer<double> mInputCopy[2];
    // Last value each handler was run with; a non-finite value from any path falls back to it.
    double mAppliedValue[kParameterCount] = {};

    // Musical time: the handlers arm commands, the audio block runs them on the boundary.
    // Where a track's loop sits on the host's grid: the ppq position of the boundary its first
    // quantized take began on, and the samples it has played since.
    struct TrackClock
    {
        bool anchored = false;
        bool renderedLastBlock = false;
        double anchorPpq = 0.0;
        std::int64_t played = 0;
    };
    HostGrid mGrid;
    GridUnit mQuantize = GridUnit::kOff;
    bool mFollowHostPosition = false;
    bool mGridWasValid = false;
    bool mResyncRequested = false;
    bool mNoHostTempoPending = false;
    bool mNoHostTempoShown = false;
    double mExpectedPpq = 0.0;
    RecorderAction mArmedRecorder = RecorderAction::kNone;
    LayerAction mArmedLayer = LayerAction::kNone;
    TrackClock mTrackClock[kTrackCount];
    // The host's beat in the bar (1-based) while quantizing to a playing host, else 0. Written
    // by the audio block, read by the editor's beat indicator on its timer. Display value
    // only: relaxed stores and loads, nothing else is ordered by it.
    std::atomic<int> mHostBeat{0};
    // LoopSave: whether the bank chunk carries the loops.
    bool mSaveLoops = true;
    // Chunk work in progress, used only under the adapter's chunk lock: the loops captured
    // for the chunk being saved, and the stacks decoded from the chunk being loaded (after
    // they are swapped in, the stacks they replaced, to be freed without the plug-in lock).
    std::unique_ptr<LoopSnapshot> mSavingLoops;
    std::unique_ptr<RestoredLoops> mLoadingLoops;
    // The MIDI bindings of the chunk being loaded.
    std::unique_ptr<MidiMap> mLoadingBindings;
};
