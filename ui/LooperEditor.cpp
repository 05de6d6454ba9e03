/*
 * Builds the editor's panels through one GuiBuilder and routes what the plug-in side wants shown
 * to the right controls. The footer, recorder and memory start shown while the mixer and track
 * views start hidden, so one of the Show…View calls must pick a view. Layer calls range-check the
 * track and remember it in mLayerEditorTrack, which SetFocusLayerPosition then uses. Meters are
 * gathered once into mMeters so SetMeter reaches every copy of a track's meter.
 */
#include "ui/LooperEditor.h"

#include "ui/BeatIndicator.h"

#include "gui/IControl.h"
#include "gui/ITextControl.h"
#include "ui/IntegerTextDisplayControl.h"
#include "ui/LayerThumbnail.h"
#include "ui/WaveformDisplay.h"

#include <algorithm>

// These asserts tie the plug-in side's row and column counts to the panel and builder sizes, so
// shown.rows[row] and the waveform samples are indexed in range.
static_assert(LayerEditorShown::kRows == LayerEditPanel::kRows);
static_assert(kWaveformColumns == GuiBuilder::kWaveformWidth);

LooperEditor::LooperEditor(IPlugBase& plug, IGraphics& graphics) : mBuilder(plug, graphics)
{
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
    // filled[t] counts the meters stored for track t. A sliver's meter is filed under its own
    // Track(), not under the loop's t, so the counts can differ from track to track.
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
// Footer

void LooperEditor::SetBeatSource(const std::atomic<int>* beat)
{
    mFooter->Beat()->SetSource(beat);
}

void LooperEditor::ShowStatus(const char* text) noexcept
{
    mFooter->Status()->SetTextFromPlug(text);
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

void LooperEditor::ShowLayerEditor(const LayerEditorShown& shown)
{
    if (shown.track < 0 || shown.track >= kTrackCount)
    {
        return;
    }
    // Remembered even when the track has no layer, so later position updates go to this track's
    // editor.
    mLayerEditorTrack = shown.track;
    LayerEditPanel& editor = mTrackView->Panel(shown.track).LayerEditor();
    RefreshLayerList(editor, shown);
    if (!shown.hasLayer)
    {
        // With no layer the list is still refreshed first; then the editor is greyed and its texts
        // and waveform are emptied.
        editor.GrayOut(true);
        ClearLayerEditor(editor);
        return;
    }
    // The knobs follow their parameters, which the display seam publishes with the layer's
    // own settings.
    editor.GrayOut(false);
    editor.LayerLength()->SetTextFromPlug(shown.lengthText);
    editor.Waveform()->ShowSamples(shown.waveform, kWaveformColumns);
}

void LooperEditor::RefreshLayerList(LayerEditPanel& editor, const LayerEditorShown& shown)
{
    // Rows show layers first to first + 9. With first = 11 and layerCount = 14, rows 0 to 3 show
    // layers 11 to 14 and rows 4 to 9 are hidden.
    const int first = LayerEditorShown::FirstListed(shown.focusLayer);
    // A hidden editor keeps its rows hidden but still takes their spans and numbers, so they are
    // ready when it is shown.
    const bool visible = editor.IsVisible();
    for (int row = 0; row < LayerEditPanel::kRows; ++row)
    {
        const int number = first + row;
        const bool listed = number <= shown.layerCount;
        LayerThumbnail* thumbnail = editor.Thumbnail(row);
        IntegerTextDisplayControl* label = editor.Number(row);
        thumbnail->Hide(!(listed && visible));
        label->Hide(!(listed && visible));
        if (!listed)
        {
            continue;
        }
        thumbnail->SetSpan(shown.rows[row]);
        label->SetNumber(number);
        // Only the row whose number equals focusLayer gets the square.
        label->SetMarked(number == shown.focusLayer);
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

void LooperEditor::RedrawLayerViews(int track, const ThumbnailSpan (&rows)[LayerEditorShown::kRows])
{
    if (track < 0 || track >= kTrackCount)
    {
        return;
    }
    LayerEditPanel& editor = mTrackView->Panel(track).LayerEditor();
    for (int row = 0; row < LayerEditPanel::kRows; ++row)
    {
        // SetSpan dirties a thumbnail only when its span changes, so the explicit marks redraw
        // every thumbnail and number anyway.
        editor.Thumbnail(row)->SetSpan(rows[row]);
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
    // No range check here. mLayerEditorTrack is assigned only after the range checks in
    // ShowLayerEditor and ShowLayersView.
    mTrackView->Panel(mLayerEditorTrack).LayerEditor().Progress()->SetValueFromPlug(position);
}

void LooperEditor::ShowTracksView(std::span<const double> params)
{
    mMixerView->Hide(false);
    mTrackView->Hide(true);
    // The mixer is shown before it is refreshed, so its controls take the current parameter values
    // as they appear.
    RefreshMixerControls(params);
    mMemory->Hide(false);
}

void LooperEditor::RefreshMixerControls(std::span<const double> params)
{
    mMixerView->UpdateFromParams(params);
}

void LooperEditor::ShowLayersView(int playTrack, std::span<const double> params)
{
    if (playTrack < 0 || playTrack >= kTrackCount)
    {
        return;
    }
    mLayerEditorTrack = playTrack;
    mMixerView->Hide(true);
    mTrackView->ShowOnly(playTrack);
    // Only the shown track's panel is refreshed from params.
    mTrackView->Panel(playTrack).UpdateFromParams(params);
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

void LooperEditor::ShowTake(const TakeShown& take) noexcept
{
    // The length passed is kWaveformColumns, which the assert above ties to the builder's waveform
    // width.
    mRecorder->ShowTake(take.lengthText, take.waveform, kWaveformColumns);
}

void LooperEditor::ClearTake() noexcept
{
    mRecorder->ClearTake();
}

void LooperEditor::GreyReplaceControls(bool greyed)
{
    mRecorder->GreyReplaceControls(greyed);
    // Un-greying also releases the edit panel's Record and Replace; greying leaves them as they
    // are.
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
