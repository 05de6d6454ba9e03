/*
 * Builds the looper and carries its control side: each parameter change is checked and clamped,
 * then passed to its entry in the handler table, and the handlers call back into the transport,
 * recording, solo, panic, focus and view methods here. Those methods keep the parameters' stored
 * values in step through StoreParameterValue, which runs no handler, and push each change to
 * mPanels. Read-outs are formatted here with DisplayTexts and handed to the panels.
 * ApplySampleRate turns the refresh periods from seconds into samples.
 */
#include "core/Doravo.h"

#include "commands/ModuleFolder.h"
#include "commands/UserConfigFolder.h"
#include "commands/ValueMappings.h"
#include "core/MidiMapFile.h"
#include "engine/DenormalGuard.h"
#include "gui/IGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

using sovel::StereoLoop;
using sovel::Track;

namespace
{
constexpr char kEffectName[] = "Sovel";
constexpr char kVendorName[] = "Quillmere";
constexpr char kChannelIO[] = "1-1 2-2 2-4 2-6 2-8";
constexpr int kPresetCount = 6;
constexpr int kVendorVersion = 0x10000;
// The base is given only kHostParameterCount parameters, and the constructor appends this many
// more, so that every index below kParameterCount has one.
constexpr int kInternalParameterCount = kParameterCount - kHostParameterCount;
// Used until the host reports a rate; OnReset applies the host's rate when it differs.
constexpr double kConstructionSampleRate = 44100.0;
// Decay of the output smoother once a sample rate is known (0.99 before).
constexpr double kRunningSmootherDecay = 0.95;
constexpr char kSettingsFileName[] = "Doravo.ini";
constexpr const char* kTrackLetters[] = {"A", "B", "C", "D"};
// A position indicator moves forward only after this much of the layer has played.
constexpr double kPositionStep = 0.01;
// How often the audio side refreshes each read-out.
constexpr double kMeterPeriodSeconds = 0.1;
constexpr double kMemoryPeriodSeconds = 2.0;
// At 44100 Hz this is 1102 samples (1102.5 truncated), and the memory period is 88200.
constexpr double kPositionPeriodSeconds = 0.025;
constexpr double kRecordingPanelPeriodSeconds = 0.5;
} // namespace

Doravo::Doravo(audioMasterCallback hostCallback)
    : IPlugVST(hostCallback, kHostParameterCount, kChannelIO, kPresetCount, kEffectName, "",
               kVendorName, kVendorVersion, FourCharCode("qmSv"), FourCharCode("qmlr"), 0, true,
               true, false)
{
    std::snprintf(mStatusText, sizeof mStatusText, "Version 1.1");
    for (int i = 0; i < kInternalParameterCount; ++i)
    {
        AppendParameter();
    }
    // The pool gets its reserve before any track is handed the pool and cleared.
    mPool.AttachReserve(&mReserve);
    for (Track& track : mTracks)
    {
        track.SetPool(&mPool);
        track.ClearTrack();
    }
    // Settings load before the parameters and the editor are set up; ApplyEditorScale later reads
    // the EditorScale setting.
    LoadSettings();
    InitParameters(*this, mHandlerTable);
    // The handlers' state starts at what the parameter defaults give, before the host ever
    // reports them.
    for (int i = 0; i < kParameterCount; ++i)
    {
        if (const IParameter* param = GetParam(i))
        {
            // Seeds the fallback that ParameterChanged writes back when a later value is not
            // finite.
            mAppliedValue[i] = param->Value();
        }
    }
    for (Track& track : mTracks)
    {
        // The tracks play while the plug-in's own transport, mPlayState, starts stopped.
        track.SetPlayState(sovel::PlayState::kPlaying);
    }
    LoadMidiMap(MidiMapFile::ReadPath().c_str());
    const Track* const tracks[kTrackCount] = {&mTracks[0], &mTracks[1], &mTracks[2], &mTracks[3]};
    mPanels.Build(*this, tracks);
    if (auto* graphics = dynamic_cast<IGraphics*>(GetGraphics()))
    {
        // The editor's menu is routed to the learn object; the destructor detaches it again.
        graphics->SetMenuDelegate(&mLearn);
    }
    ApplyEditorScale();
    mPanels.SetBeatSource(mHostBeat);
    // Timers, reserve and tracks get a rate before the host reports one; then the block buffers
    // are sized.
    ApplySampleRate(kConstructionSampleRate);
    PrepareBlockBuffers();
    SetPlayTrack(0);
    // With mRecordTrack already 0, no take is cleared; the call only stores the record-arm
    // parameters and shows the track letter.
    SetRecordTrack(0);
    for (int t = 0; t < kTrackCount; ++t)
    {
        RefreshTrackTexts(t);
    }
    // Focus starts on the play track's top active layer, since it is 1-based: 3 active layers give
    // focus 3.
    mTrackDisplay[mPlayTrack].focusLayer = mTracks[mPlayTrack].ActiveLayers();
    RefreshTrackDisplays();
}

// Members go in reverse order of declaration: the panels, then the tracks, whose layers return
// their blocks to the pool, then the pool, which frees them all. The editor surface belongs to
// the base and outlives the learn it points to, so it lets go of it first.
Doravo::~Doravo()
{
    if (auto* graphics = dynamic_cast<IGraphics*>(GetGraphics()))
    {
        graphics->SetMenuDelegate(nullptr);
    }
}

void Doravo::LoadSettings()
{
    // Both keys are registered before either file is read, so each exists even when no file sets
    // it.
    mSettings.Add("PresetFolder", "");
    mSettings.Add("EditorScale", "");
    // Beside the module first, then the user's own copy, which has the last word: a module
    // installed system-wide cannot be written, and the editor remembers its scale there.
    mSettings.Load(ModuleFolder::PathOf(kSettingsFileName).c_str());
    mSettings.Load(UserConfigFolder::PathOf(kSettingsFileName).c_str());
}

void Doravo::ApplySampleRate(double rate)
{
    // The negated test also turns away NaN, which fails every comparison.
    if (!(rate > 0.0) || !std::isfinite(rate))
    {
        return;
    }
    mSampleRate = rate;
    mSmoother.Restart(kRunningSmootherDecay);
    auto periodOf = [rate](double seconds)
    {
        // The min keeps a huge rate from overflowing the int cast. At 48000 Hz the meter period is
        // 4800 samples.
        return static_cast<int>(
            std::min(rate * seconds, static_cast<double>(std::numeric_limits<int>::max())));
    };
    mMeterTimer.SetPeriod(periodOf(kMeterPeriodSeconds));
    mMemoryTimer.SetPeriod(periodOf(kMemoryPeriodSeconds));
    mPositionTimer.SetPeriod(periodOf(kPositionPeriodSeconds));
    mRecordingPanelTimer.SetPeriod(periodOf(kRecordingPanelPeriodSeconds));
    mReserve.SetSampleRate(rate);
    ShowDataRate();
    for (Track& track : mTracks)
    {
        track.SetSampleRate(rate);
    }
}

void Doravo::OnReset()
{
    Lock lock(Mutex());
    // Only a changed rate is applied again, since ApplySampleRate resets the output smoother and
    // every timer period.
    if (GetSampleRate() != mSampleRate)
    {
        ApplySampleRate(GetSampleRate());
    }
    // The block size can change without the rate, so the buffers are sized on every reset.
    PrepareBlockBuffers();
}

void Doravo::PrepareBlockBuffers()
{
    // Every buffer a block uses is sized here, so that the audio thread never grows one: the
    // adapter never hands ProcessBlock more than the block size.
    const int frames = std::max(GetBlockSize(), 1);
    for (Track& track : mTracks)
    {
        track.PrepareBlockSize(frames);
    }
    for (sovel::ResizableBuffer<double>& copy : mInputCopy)
    {
        copy.Reserve(frames);
    }
}

int64_t Doravo::AllocatorFallbacks() const noexcept
{
    return static_cast<int64_t>(mReserve.Fallbacks());
}

const ParamHandlerEntry* Doravo::HandlerEntry(int index) const
{
    // The table starts all null, so an entry never filled also yields null.
    return index >= 0 && index < kParameterCount ? mHandlerTable[index] : nullptr;
}

void Doravo::ParameterChanged(int index)
{
    Lock lock(Mutex());
    const ParamHandlerEntry* entry = HandlerEntry(index);
    IParameter* param = GetParam(index);
    // A change with no handler or no parameter is dropped before anything is stored.
    if (entry == nullptr || param == nullptr)
    {
        return;
    }
    if (!std::isfinite(param->Value()))
    {
        // Keep the last good value rather than let a NaN or an infinity reach the looper.
        param->SetFromNormalized(param->Normalize(mAppliedValue[index]));
        return;
    }
    // A host value outside 0..1 gives a real value outside the range (there is no lower clamp
    // in the parameter): no handler sees one.
    const double value = std::clamp(param->Value(), param->Min(), param->Max());
    // Example: a parameter with range 0..2 reporting 2.3 stores and hands on 2.
    mAppliedValue[index] = value;
    entry->handler(*this, *entry, value);
}

void Doravo::StoreParameterValue(int index, double value)
{
    if (IParameter* param = GetParam(index))
    {
        param->SetFromNormalized(param->Normalize(value));
        mPanels.RefreshParamControls(index);
    }
}

void Doravo::RestoreTrackSettingParameters(int track)
{
    const int firsts[] = {kTrackFeedbackFirst, kTrackBlendFirst, kTrackRateFirst, kTrackDirFirst,
                          kTrackLevelFirst,    kTrackPhaseFirst, kTrackPanFirst};
    for (int first : firsts)
    {
        // The per-track parameters lie in runs of kTrackCount: track C (2) of the rate run is
        // kTrackRateFirst + 2.
        const int index = first + track;
        if (const ParamHandlerEntry* entry = HandlerEntry(index))
        {
            // SetParameterFromGUI takes the default as a normalized value, so each handler runs as
            // for a user edit.
            SetParameterFromGUI(index, GetParam(index)->Normalize(DefaultValueOf(*entry)));
            mPanels.RefreshParamControls(index);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Transport

void Doravo::EnterPlay()
{
    // mPlayingFlag is left alone by EnterPause, which lets PlayedBeforePause tell play from stop
    // before a pause.
    mPlayingFlag = 1;
    mPlayState = sovel::PlayState::kPlaying;
    GetParam(kPlay)->SetFromNormalized(0.0);
    GetParam(kPause)->SetFromNormalized(0.0);
    mPanels.SetControlsFromPlug(kPlay, 1.0);
    mPanels.SetControlsFromPlug(kPause, 0.0);
}

void Doravo::EnterStop()
{
    mPlayState = sovel::PlayState::kStopped;
    mPlayingFlag = 0;
    GetParam(kPlay)->SetFromNormalized(0.0);
    GetParam(kPause)->SetFromNormalized(0.0);
    mPanels.SetControlsFromPlug(kPlay, 0.0);
    mPanels.SetControlsFromPlug(kPause, 0.0);
}

void Doravo::EnterPause()
{
    mPlayState = sovel::PlayState::kPaused;
    // Pause stores 1 in both parameters and lights both controls.
    GetParam(kPlay)->SetFromNormalized(1.0);
    GetParam(kPause)->SetFromNormalized(1.0);
    mPanels.SetControlsFromPlug(kPlay, 1.0);
    mPanels.SetControlsFromPlug(kPause, 1.0);
}

// ---------------------------------------------------------------------------------------------
// Recording

void Doravo::StartRecording(bool replace)
{
    mRecording = 1;
    mReplace = replace ? 1 : 0;
    // A take always puts the transport into play, whatever state it was in.
    EnterPlay();
    mRecordingPanelTimer.countdown = 0;
    mTracks[mRecordTrack].StartTake(replace, mRecorder);
    // The stored values follow the recorder too, so a MIDI toggle on them stays in step.
    StoreParameterValue(kRecord, 1.0);
    StoreParameterValue(kReplace, replace ? 1.0 : 0.0);
    mPanels.GreyReplaceControls(replace);
    ShowStatus("Record");
}

void Doravo::StopRecording()
{
    // A second stop, or one with nothing recording, changes nothing.
    if (mRecording == 0)
    {
        return;
    }
    // Shows the take's length once more before StopTake ends it.
    RefreshRecordingPanel();
    mTracks[mRecordTrack].StopTake(mRecorder.direction);
    mRecording = 0;
    mReplace = 0;
    StoreParameterValue(kRecord, 0.0);
    StoreParameterValue(kReplace, 0.0);
    // The new top layer takes the focus; autoPlay then decides whether the transport keeps playing
    // or stops.
    FocusTopLayer();
    if (mRecorder.autoPlay)
    {
        EnterPlay();
    }
    else
    {
        EnterStop();
    }
}

void Doravo::ResetRecorderControls()
{
    // Leaves mRecording to the caller: Panic and AbandonRecording clear it themselves.
    mPanels.GreyReplaceControls(false);
    StoreParameterValue(kRecord, 0.0);
    StoreParameterValue(kReplace, 0.0);
    mReplace = 0;
}

void Doravo::FocusTopLayer()
{
    mTrackDisplay[mPlayTrack].focusLayer = mTracks[mPlayTrack].ActiveLayers();
    RefreshTrackDisplays();
}

StereoLoop* Doravo::FocusLayerOfPlayTrack()
{
    Track& track = mTracks[mPlayTrack];
    // focusLayer is 1-based, so 0 (no focus) gives -1 and null, and focus 3 gives Layer(2). The
    // bound is LayerCount, which also counts redo layers beyond the active ones.
    const int index = mTrackDisplay[mPlayTrack].focusLayer - 1;
    return index >= 0 && index < track.LayerCount() ? track.Layer(index) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Mixer state shared by several handlers

void Doravo::Solo(int track, bool soloed)
{
    mTracks[track].SetSolo(soloed);
    // Counted after this track's change, so unsoloing the last soloed track gives 0 and releases
    // every other track.
    int soloCount = 0;
    for (const Track& t : mTracks)
    {
        soloCount += t.Solo() ? 1 : 0;
    }
    for (int i = 0; i < kTrackCount; ++i)
    {
        Track& t = mTracks[i];
        if (t.Solo())
        {
            // A soloed track keeps its soloed-out flag and its mute parameter untouched.
            continue;
        }
        t.SetSoloedOut(soloCount > 0);
        // The mute switch shows a track's own mute or its soloed-out state: soloing B alone stores
        // 1 for A, C and D.
        StoreParameterValue(kTrackMuteFirst + i, t.Mute() || t.SoloedOut() ? 1.0 : 0.0);
    }
}

void Doravo::Panic()
{
    // With fades the tracks release their last sound themselves; restarting the output level
    // from 0 would cut that release off.
    if (mTracks[0].FadeSamples() == 0)
    {
        mSmoother.Restart(mSmoother.coefficient);
    }
    CancelArmedActions();
    mRecording = 0;
    ResetRecorderControls();
    for (Track& track : mTracks)
    {
        track.ClearTrack();
    }
    for (TrackDisplayState& display : mTrackDisplay)
    {
        // Every display goes back to no focus and position 0 before track 0's top layer is focused
        // again.
        display = TrackDisplayState{};
    }
    mPlayTrack = 0;
    mRecordTrack = 0;
    // Asked once every track's layers are cleared.
    mPool.RequestTrim();
    mTrackDisplay[0].focusLayer = mTracks[0].ActiveLayers();
    RefreshTrackDisplays();
    RefreshTrackDisplays();
    mPanels.ClearTake();
    ShowStatus("Panic");
}

// ---------------------------------------------------------------------------------------------
// Focus and views

void Doravo::SetPlayTrack(int track)
{
    // Out-of-range tracks are clamped: 7 selects track 3 and -1 selects track 0.
    mPlayTrack = std::clamp(track, 0, kTrackCount - 1);
    // The stored values follow too, so that a saved state selects this track again.
    for (int i = 0; i < kTrackCount; ++i)
    {
        StoreParameterValue(kPlaySelectFirst + i, i == mPlayTrack ? 1.0 : 0.0);
    }
    if (mLayersViewVisible)
    {
        mPanels.ShowLayersView(mPlayTrack);
    }
    if (mTracksViewVisible)
    {
        mPanels.RefreshMixerControls();
    }
    RefreshTrackDisplays();
}

void Doravo::SetRecordTrack(int track)
{
    track = std::clamp(track, 0, kTrackCount - 1);
    // Reselecting the current record track keeps its take and only stores the arm parameters and
    // letter again.
    if (track != mRecordTrack)
    {
        mPanels.ClearTake();
        if (mRecording != 0)
        {
            // Read before StopRecording clears mReplace, so the take resumes on the new track in
            // the same mode.
            const bool replace = mReplace != 0;
            StopRecording();
            // Switched between the stop and the start, because StopRecording ends the take on
            // mRecordTrack and StartRecording begins one there.
            mRecordTrack = track;
            StartRecording(replace);
        }
        else
        {
            mRecordTrack = track;
        }
    }
    for (int i = 0; i < kTrackCount; ++i)
    {
        StoreParameterValue(kRecArmFirst + i, i == mRecordTrack ? 1.0 : 0.0);
    }
    mPanels.SetRecordTrackLetter(kTrackLetters[mRecordTrack]);
    RefreshTrackDisplays();
}

void Doravo::ShowTracksView()
{
    mTracksViewVisible = true;
    mLayersViewVisible = false;
    for (int i = 0; i < kTrackCount; ++i)
    {
        // The tracks view stores 0 in every inspect parameter; the layers view stores 1 only for
        // the play track.
        GetParam(kInspectFirst + i)->SetFromNormalized(0.0);
    }
    GetParam(kLayersView)->SetFromNormalized(0.0);
    GetParam(kTracksView)->SetFromNormalized(1.0);
    mPanels.ShowTracksView();
    mPanels.ShowRecordingPanel(true);
    mPanels.SetControlsFromPlug(kLayersView, 0.0);
    mPanels.SetControlsFromPlug(kTracksView, 1.0);
}

void Doravo::ShowLayersView()
{
    mTracksViewVisible = false;
    mLayersViewVisible = true;
    for (int i = 0; i < kTrackCount; ++i)
    {
        GetParam(kInspectFirst + i)->SetFromNormalized(i == mPlayTrack ? 1.0 : 0.0);
    }
    mPanels.ShowLayersView(mPlayTrack);
    // In the layers view the recording panel shows only when the inspected track is also the
    // record track.
    mPanels.ShowRecordingPanel(mRecordTrack == mPlayTrack);
    RefreshTrackDisplays();
    GetParam(kLayersView)->SetFromNormalized(1.0);
    GetParam(kTracksView)->SetFromNormalized(0.0);
    mPanels.SetControlsFromPlug(kLayersView, 1.0);
    mPanels.SetControlsFromPlug(kTracksView, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Display operations

void Doravo::ShowStatus(const char* text)
{
    // An unchanged text is not published to the panels again. snprintf keeps at most 63
    // characters.
    if (std::strcmp(text, mStatusText) == 0)
    {
        return;
    }
    std::snprintf(mStatusText, sizeof mStatusText, "%s", text);
    mPanels.ShowStatus(mStatusText);
}

void Doravo::ShowParameterValue(int index, double value)
{
    mPanels.SetControlsFromPlug(index, value);
}

void Doravo::RedrawLayerViews(int track)
{
    mPanels.RedrawLayerViews(track);
}

void Doravo::AbandonRecording()
{
    mRecording = 0;
    CancelArmedActions();
    ResetRecorderControls();
}

void Doravo::ShowGain(double gain)
{
    // Formatted into mStatusBuffer rather than mStatusText, because ShowStatus compares against
    // mStatusText and copies into it. Text formatted there would always compare equal and never be
    // shown.
    DisplayTexts::Gain(mStatusBuffer, gain);
    ShowStatus(mStatusBuffer);
}

void Doravo::ShowPan(double pan)
{
    DisplayTexts::Pan(mStatusBuffer, pan);
    ShowStatus(mStatusBuffer);
}

void Doravo::RefreshTrackTexts(int track)
{
    const Track& t = mTracks[track];
    double seconds = 0.0;
    // Only a longest layer among the active ones gives a length; otherwise seconds stays 0.
    if (t.LongestIndex() < t.ActiveLayers())
    {
        const sovel::LoopChannel& left = t.Layer(t.LongestIndex())->Left();
        // 88200 samples at rate 1 and 44100 Hz give 2.0 seconds.
        seconds = static_cast<double>(left.TotalLength()) / left.EffectiveRate() / GetSampleRate();
    }
    const int focus = mTrackDisplay[mPlayTrack].focusLayer;
    // Layers past the active ones are redo layers: 5 layers with 3 active give "Redo Layers: 2",
    // and with none the text stays empty.
    const int redo = t.LayerCount() - t.ActiveLayers();
    char stripLength[16], panelLength[16], active[32], redoText[32], focusNumber[32], focusOf[32];
    if (seconds > 0.0)
    {
        std::snprintf(stripLength, sizeof stripLength, "%.1lfs", seconds);
    }
    else
    {
        // The strip shows "---" for a zero length, while the panel text still reads "0.0s".
        std::snprintf(stripLength, sizeof stripLength, "---");
    }
    std::snprintf(panelLength, sizeof panelLength, "%.1lfs", seconds);
    std::snprintf(active, sizeof active, "Active Layers: %d", t.ActiveLayers());
    redoText[0] = '\0';
    if (redo > 0)
    {
        std::snprintf(redoText, sizeof redoText, "Redo Layers: %d", redo);
    }
    std::snprintf(focusNumber, sizeof focusNumber, "Focus = %d", focus);
    focusOf[0] = '\0';
    // The "focus / active" text is filled only for the play track.
    if (track == mPlayTrack)
    {
        std::snprintf(focusOf, sizeof focusOf, "%d / %d", focus, t.ActiveLayers());
    }
    mPanels.ShowTrackTexts(track,
                           {stripLength, panelLength, active, redoText, focusNumber, focusOf});
}

void Doravo::RefreshLayerEditor()
{
    LayerEditorView view;
    view.track = mPlayTrack;
    view.focusLayer = mTrackDisplay[mPlayTrack].focusLayer;
    view.layerCount = mTracks[mPlayTrack].LayerCount();
    // view.lengthText points into this buffer, which lives only until ShowLayerEditor returns. It
    // stays empty when there is no focus layer.
    char lengthText[32] = "";
    if (const StereoLoop* layer = FocusLayerOfPlayTrack())
    {
        const sovel::LoopChannel& left = layer->Left();
        view.layer = layer;
        view.level = LevelKnob(left.Level());
        view.pan = layer->Pan();
        view.direction = DirectionKnob(left.Direction());
        view.rate = RateKnob(left.Rate());
        view.feedback = FeedbackKnob(left.Feedback());
        view.blend = left.Blend();
        view.phase = left.Phase();
        view.muted = layer->Muted();
        // 88200 samples at rate 2 and 44100 Hz give "1.00s".
        std::snprintf(lengthText, sizeof lengthText, "%.2lfs",
                      static_cast<double>(left.TotalLength()) /
                          (mSampleRate * left.EffectiveRate()));
        view.lengthText = lengthText;
    }
    mPanels.ShowLayerEditor(view);
}

void Doravo::RefreshTrackDisplays()
{
    // The layer mute switch follows the focus layer, so a press always toggles what it shows.
    const StereoLoop* focus = FocusLayerOfPlayTrack();
    StoreParameterValue(kLayerMute, focus && focus->Muted() ? 1.0 : 0.0);
    RefreshTrackTexts(mPlayTrack);
    // The record track's texts are refreshed too, once, and only when it differs from the play
    // track.
    if (mRecordTrack != mPlayTrack)
    {
        RefreshTrackTexts(mRecordTrack);
    }
    if (mLayersViewVisible)
    {
        // The recording panel and the layer editor are updated only while the layers view shows.
        mPanels.ShowRecordingPanel(mRecordTrack == mPlayTrack);
        RefreshLayerEditor();
    }
}

void Doravo::ShowDataRate()
{
    char text[DisplayTexts::kTextChars];
    DisplayTexts::DataRate(text, GetSampleRate(), mRecorder.rate);
    mPanels.ShowDataRate(text);
}

void Doravo::ShowMemoryUse() noexcept
{
    char text[DisplayTexts::kTextChars];
    DisplayTexts::MemoryInUse(text, mPool.TotalBlocks());
    mPanels.ShowMemoryInUse(text);
}

void Doravo::RefreshPositions() noexcept
{
    auto positionOf = [](const StereoLoop& layer)
    {
        const sovel::LoopChannel& left = layer.Left();
        return left.TotalLength() > 0
                   ? left.DisplayPosition() / static_cast<double>(left.TotalLength())
                   : 0.0;
    };
    // Backward moves always show, which covers a loop wrapping to its start; forward moves show
    // only past 0.01. From 0.50, a move to 0.505 is held back, while 0.52 and 0.10 are shown.
    auto moved = [](double x, double last) { return x < last || x > last + kPositionStep; };
    Track& play = mTracks[mPlayTrack];
    const int focus = mTrackDisplay[mPlayTrack].focusLayer;
    // The focus must name an existing, non-null layer; focus 0 moves nothing.
    if (focus >= 1 && focus <= play.LayerCount() && play.Layer(focus - 1) != nullptr)
    {
        const double x = positionOf(*play.Layer(focus - 1));
        if (moved(x, mFocusLayerLastPosition))
        {
            mFocusLayerLastPosition = x;
            mPanels.SetFocusLayerPosition(x);
        }
    }
    for (int i = 0; i < kTrackCount; ++i)
    {
        Track& track = mTracks[i];
        // A track without a longest active layer reports position 0.
        const double x = track.LongestIndex() < track.ActiveLayers()
                             ? positionOf(*track.Layer(track.LongestIndex()))
                             : 0.0;
        if (moved(x, mTrackDisplay[i].lastShownPosition))
        {
            mTrackDisplay[i].lastShownPosition = x;
            mPanels.SetTrackPosition(i, x);
        }
    }
}

void Doravo::RefreshMeters(bool playing) noexcept
{
    for (int i = 0; i < kTrackCount; ++i)
    {
        // Meters drop to 0 whenever not playing, whatever the tracks' last levels.
        mPanels.SetMeter(i, playing ? DisplayTexts::MeterValue(mTracks[i].LeftMeter()) : 0.0);
    }
}

void Doravo::RefreshRecordingPanel() noexcept
{
    const StereoLoop* pending = mTracks[mRecordTrack].PendingLayer();
    // Nothing is shown when no take is pending.
    if (pending == nullptr)
    {
        return;
    }
    const sovel::LoopChannel& left = pending->Left();
    // 22050 recorded samples at rate 1 and 44100 Hz give "0.50s"; 0 recorded leaves the text
    // empty.
    const double seconds = left.Recorded() / (left.EffectiveRate() * mSampleRate);
    char text[DisplayTexts::kTextChars] = "";
    if (seconds > 0.0)
    {
        std::snprintf(text, sizeof text, "%.2lfs", seconds);
    }
    mPanels.ShowTake(pending, text);
}
