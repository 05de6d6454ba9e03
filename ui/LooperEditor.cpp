#include "ui/LooperEditor.h"

#include "ui/BeatIndicator.h"

#include "gui/IControl.h"
#include "gui/ITextControl.h"
#include "plugin/IPlugBase.h"
#include "ui/IntegerTextDisplayControl.h"
#include "ui/LayerThumbnail.h"
#include "ui/WaveformDisplay.h"

#include <algorithm>

LooperEditor::LooperEditor(IPlugBase& plug, IGraphics& graphics,
                           const Track* const (&tracks)[kTrackCount])
    : mPlug(plug), mBuilder(plug, graphics)
{
    std::copy(std::begin(tracks), std::end(tracks), mTracks);
    mFooter = std::make_unique<FooterPanel>(mBuilder);
    mTrackView = std::make_unique<TrackView>(mBuilder);
    mMixerView = std::make_unique<MixerView>(mBuilder);
    mMemory = std::make_unique<MemoryPanel>(mBuilder);
    mRecorder = std::make_unique<RecordingPanel>(mBuilder);
    mEdit = std::make_unique<EditPanel>(mBuilder);
    CollectMeters();

    mMixerView->Hide(true);
    mTrackView->Hide(true);
    mRecorder->Hide(false);
    mFooter->Hide(false);
    mMemory->Hide(false);
}

void LooperEditor::CollectMeters()
{
    int filled[kTrackCount] = {};
    auto add = [&](int track, IControl* meter) { mMeters[track][filled[track]++] = meter; };
    for (int t = 0; t < kTrackCount; ++t)
    {
        add(t, mMixerView->Strip(t).Meter());
        TrackPanel& panel = mTrackView->Panel(t);
        add(t, panel.Meter());
        for (int i = 0; i < TrackPanel::kSliverCount; ++i)
        {
            TrackSliverPanel& sliver = panel.Sliver(i);
            add(sliver.Track(), sliver.Meter());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Footer and parameters

void LooperEditor::SetBeatSource(const std::atomic<int>* beat)
{
    mFooter->Beat()->SetSource(beat);
}

void LooperEditor::ShowStatus(const char* text) noexcept
{
    mFooter->Status()->SetTextFromPlug(text);
}

void LooperEditor::SetControlsFromPlug(int param, double normalized) noexcept
{
    mBuilder.Registry().SetFromPlug(param, normalized);
}

void LooperEditor::RefreshParamControls(int param) noexcept
{
    mBuilder.Registry().RefreshParamControls(mPlug, param);
}

// ---------------------------------------------------------------------------------------------
// Tracks and layers

void LooperEditor::ShowTrackTexts(int track, const TrackTexts& texts)
{
    if (track < 0 || track >= kTrackCount)
    {
        return;
    }
    mMixerView->Strip(track).LengthText()->SetTextFromPlug(texts.stripLength);
    TrackPanel& panel = mTrackView->Panel(track);
    panel.LengthText()->SetTextFromPlug(texts.panelLength);
    LayerEditPanel& editor = panel.LayerEditor();
    editor.ActiveCount()->SetTextFromPlug(texts.activeLayers);
    editor.RedoCount()->SetTextFromPlug(texts.redoLayers);
    editor.FocusNumber()->SetTextFromPlug(texts.focusNumber);
    editor.FocusText()->SetTextFromPlug(texts.focusOfCount);
}

void LooperEditor::ShowLayerEditor(const LayerEditorView& view)
{
    if (view.track < 0 || view.track >= kTrackCount)
    {
        return;
    }
    mLayerEditorTrack = view.track;
    LayerEditPanel& editor = mTrackView->Panel(view.track).LayerEditor();
    RefreshLayerList(editor, view.track, view.focusLayer, view.layerCount);
    if (view.layer == nullptr)
    {
        editor.GrayOut(true);
        ClearLayerEditor(editor);
        return;
    }
    editor.GrayOut(false);
    editor.Level()->SetValueFromPlug(view.level);
    editor.Pan()->SetValueFromPlug(view.pan);
    editor.Direction()->SetValueFromPlug(view.direction);
    editor.Rate()->SetValueFromPlug(view.rate);
    editor.Feedback()->SetValueFromPlug(view.feedback);
    editor.Blend()->SetValueFromPlug(view.blend);
    editor.Phase()->SetValueFromPlug(view.phase);
    editor.LayerLength()->SetTextFromPlug(view.lengthText);
    editor.Waveform()->ShowLayer(view.layer);
}

void LooperEditor::RefreshLayerList(LayerEditPanel& editor, int track, int focusLayer,
                                    int layerCount)
{
    // The focus layer is always listed, at most in the top row; the newest layers are on top.
    const int first = std::max(1, focusLayer - (LayerEditPanel::kRows - 1));
    const bool shown = editor.IsVisible();
    for (int row = 0; row < LayerEditPanel::kRows; ++row)
    {
        const int number = first + row;
        const bool listed = number <= layerCount;
        LayerThumbnail* thumbnail = editor.Thumbnail(row);
        IntegerTextDisplayControl* label = editor.Number(row);
        thumbnail->Hide(!(listed && shown));
        label->Hide(!(listed && shown));
        if (!listed)
        {
            continue;
        }
        thumbnail->SetLayer(mTracks[track], number - 1);
        label->SetNumber(number);
        label->SetMarked(number == focusLayer);
    }
}

void LooperEditor::ClearLayerEditor(LayerEditPanel& editor)
{
    editor.ActiveCount()->SetTextFromPlug("");
    editor.RedoCount()->SetTextFromPlug("");
    editor.FocusNumber()->SetTextFromPlug("");
    editor.FocusText()->SetTextFromPlug("");
    // Also the length: a greyed editor showing a length of no layer would mislead.
    editor.LayerLength()->SetTextFromPlug("");
    editor.Waveform()->Clear();
}

void LooperEditor::RedrawLayerViews(int track)
{
    if (track < 0 || track >= kTrackCount)
    {
        return;
    }
    LayerEditPanel& editor = mTrackView->Panel(track).LayerEditor();
    for (int row = 0; row < LayerEditPanel::kRows; ++row)
    {
        editor.Thumbnail(row)->SetDirty(false);
        editor.Number(row)->SetDirty(false);
    }
}

void LooperEditor::SetMeter(int track, double value) noexcept
{
    if (track < 0 || track >= kTrackCount)
    {
        return;
    }
    for (IControl* meter : mMeters[track])
    {
        meter->SetValueFromPlug(value);
    }
}

void LooperEditor::SetTrackPosition(int track, double position) noexcept
{
    if (track < 0 || track >= kTrackCount)
    {
        return;
    }
    mMixerView->Strip(track).Progress()->SetValueFromPlug(position);
    mTrackView->Panel(track).Progress()->SetValueFromPlug(position);
}

void LooperEditor::SetFocusLayerPosition(double position) noexcept
{
    mTrackView->Panel(mLayerEditorTrack).LayerEditor().Progress()->SetValueFromPlug(position);
}

void LooperEditor::ShowTracksView()
{
    mMixerView->Hide(false);
    mTrackView->Hide(true);
    RefreshMixerControls();
    mMemory->Hide(false);
}

void LooperEditor::RefreshMixerControls()
{
    mMixerView->UpdateFromParams(mPlug);
}

void LooperEditor::ShowLayersView(int playTrack)
{
    if (playTrack < 0 || playTrack >= kTrackCount)
    {
        return;
    }
    mLayerEditorTrack = playTrack;
    mMixerView->Hide(true);
    mTrackView->ShowOnly(playTrack);
    mTrackView->Panel(playTrack).UpdateFromParams(mPlug);
    mMemory->Hide(false);
}

// ---------------------------------------------------------------------------------------------
// Recorder, edit and memory

void LooperEditor::ShowRecordingPanel(bool visible)
{
    mRecorder->Hide(!visible);
}

void LooperEditor::SetRecordTrackLetter(const char* letter)
{
    mRecorder->SetTrackLetter(letter);
}

void LooperEditor::ShowTake(const sovel::StereoLoop* layer, const char* lengthText) noexcept
{
    mRecorder->ShowTake(layer, lengthText);
}

void LooperEditor::ClearTake() noexcept
{
    mRecorder->ClearTake();
}

void LooperEditor::GreyReplaceControls(bool greyed)
{
    mRecorder->GreyReplaceControls(greyed);
    if (!greyed)
    {
        mEdit->Record()->GrayOut(false);
        mEdit->Replace()->GrayOut(false);
    }
}

void LooperEditor::ShowMemoryInUse(const char* text) noexcept
{
    mMemory->ShowMemoryInUse(text);
}

void LooperEditor::ShowDataRate(const char* text) noexcept
{
    mMemory->ShowDataRate(text);
}
