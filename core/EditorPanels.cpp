#include "core/EditorPanels.h"

#include "gui/IGraphicsX11.h"
#include "plugin/IPlugBase.h"
#include "ui/BitmapTable.h"
#include "ui/EditorLayout.h"
#include "ui/LooperEditor.h"

namespace
{
constexpr int kFrameRate = 24;
} // namespace

EditorPanels::EditorPanels() = default;
EditorPanels::~EditorPanels() = default;

void EditorPanels::Build(
    IPlugBase& plug, const sovel::IndexableList<sovel::StereoLoop>* const (&tracks)[kTrackCount])
{
    auto graphics = std::make_unique<IGraphicsX11>(&plug, EditorLayout::kWidth,
                                                   EditorLayout::kHeight, kFrameRate);
    const BitmapResource* background = BitmapTable::Find(BitmapId::kBackground);
    graphics->AttachBackground(background->id, background->name);
    mEditor = std::make_unique<LooperEditor>(plug, *graphics, tracks);
    plug.SetGraphics(graphics.release());
}

void EditorPanels::SetBeatSource(const std::atomic<int>& beat)
{
    WithEditor([&](LooperEditor& editor) { editor.SetBeatSource(&beat); });
}

void EditorPanels::ShowStatus(const char* text)
{
    WithEditor([&](LooperEditor& editor) { editor.ShowStatus(text); });
}

void EditorPanels::SetControlsFromPlug(int paramIndex, double normalized)
{
    WithEditor([&](LooperEditor& editor) { editor.SetControlsFromPlug(paramIndex, normalized); });
}

void EditorPanels::RefreshParamControls(int paramIndex)
{
    WithEditor([&](LooperEditor& editor) { editor.RefreshParamControls(paramIndex); });
}

void EditorPanels::ShowTrackTexts(int track, const TrackTexts& texts)
{
    WithEditor([&](LooperEditor& editor) { editor.ShowTrackTexts(track, texts); });
}

void EditorPanels::ShowLayerEditor(const LayerEditorView& view)
{
    WithEditor([&](LooperEditor& editor) { editor.ShowLayerEditor(view); });
}

void EditorPanels::RedrawLayerViews(int track)
{
    WithEditor([&](LooperEditor& editor) { editor.RedrawLayerViews(track); });
}

void EditorPanels::SetMeter(int track, double value)
{
    WithEditor([&](LooperEditor& editor) { editor.SetMeter(track, value); });
}

void EditorPanels::SetTrackPosition(int track, double position)
{
    WithEditor([&](LooperEditor& editor) { editor.SetTrackPosition(track, position); });
}

void EditorPanels::SetFocusLayerPosition(double position)
{
    WithEditor([&](LooperEditor& editor) { editor.SetFocusLayerPosition(position); });
}

void EditorPanels::ShowTracksView()
{
    WithEditor([&](LooperEditor& editor) { editor.ShowTracksView(); });
}

void EditorPanels::ShowLayersView(int playTrack)
{
    WithEditor([&](LooperEditor& editor) { editor.ShowLayersView(playTrack); });
}

void EditorPanels::RefreshMixerControls()
{
    WithEditor([&](LooperEditor& editor) { editor.RefreshMixerControls(); });
}

void EditorPanels::ShowRecordingPanel(bool visible)
{
    WithEditor([&](LooperEditor& editor) { editor.ShowRecordingPanel(visible); });
}

void EditorPanels::SetRecordTrackLetter(const char* letter)
{
    WithEditor([&](LooperEditor& editor) { editor.SetRecordTrackLetter(letter); });
}

void EditorPanels::SetRecordingPanelSampleRate(double /*sampleRate*/) {}

void EditorPanels::ShowTake(const StereoLoop* pendingLayer, const char* lengthText)
{
    WithEditor([&](LooperEditor& editor) { editor.ShowTake(pendingLayer, lengthText); });
}

void EditorPanels::ClearTake()
{
    WithEditor([&](LooperEditor& editor) { editor.ClearTake(); });
}

void EditorPanels::GreyReplaceControls(bool greyed)
{
    WithEditor([&](LooperEditor& editor) { editor.GreyReplaceControls(greyed); });
}

void EditorPanels::ShowMemoryInUse(const char* text)
{
    WithEditor([&](LooperEditor& editor) { editor.ShowMemoryInUse(text); });
}

void EditorPanels::ShowDataRate(const char* text)
{
    WithEditor([&](LooperEditor& editor) { editor.ShowDataRate(text); });
}
