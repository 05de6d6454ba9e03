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

void EditorPanels::ShowStatus(const char* text)
{
    if (mEditor)
    {
        mEditor->ShowStatus(text);
    }
}

void EditorPanels::SetControlsFromPlug(int paramIndex, double normalized)
{
    if (mEditor)
    {
        mEditor->SetControlsFromPlug(paramIndex, normalized);
    }
}

void EditorPanels::RefreshParamControls(int paramIndex)
{
    if (mEditor)
    {
        mEditor->RefreshParamControls(paramIndex);
    }
}

void EditorPanels::ShowTrackTexts(int track, const TrackTexts& texts)
{
    if (mEditor)
    {
        mEditor->ShowTrackTexts(track, texts);
    }
}

void EditorPanels::ShowLayerEditor(const LayerEditorView& view)
{
    if (mEditor)
    {
        mEditor->ShowLayerEditor(view);
    }
}

void EditorPanels::RedrawLayerViews(int track)
{
    if (mEditor)
    {
        mEditor->RedrawLayerViews(track);
    }
}

void EditorPanels::SetMeter(int track, double value)
{
    if (mEditor)
    {
        mEditor->SetMeter(track, value);
    }
}

void EditorPanels::SetTrackPosition(int track, double position)
{
    if (mEditor)
    {
        mEditor->SetTrackPosition(track, position);
    }
}

void EditorPanels::SetFocusLayerPosition(double position)
{
    if (mEditor)
    {
        mEditor->SetFocusLayerPosition(position);
    }
}

void EditorPanels::ShowTracksView()
{
    if (mEditor)
    {
        mEditor->ShowTracksView();
    }
}

void EditorPanels::ShowLayersView(int playTrack)
{
    if (mEditor)
    {
        mEditor->ShowLayersView(playTrack);
    }
}

void EditorPanels::ShowRecordingPanel(bool visible)
{
    if (mEditor)
    {
        mEditor->ShowRecordingPanel(visible);
    }
}

void EditorPanels::SetRecordTrackLetter(const char* letter)
{
    if (mEditor)
    {
        mEditor->SetRecordTrackLetter(letter);
    }
}

void EditorPanels::SetRecordingPanelSampleRate(double /*sampleRate*/) {}

void EditorPanels::ShowTake(const StereoLoop* pendingLayer, const char* lengthText)
{
    if (mEditor)
    {
        mEditor->ShowTake(pendingLayer, lengthText);
    }
}

void EditorPanels::ClearTake()
{
    if (mEditor)
    {
        mEditor->ClearTake();
    }
}

void EditorPanels::GreyReplaceControls(bool greyed)
{
    if (mEditor)
    {
        mEditor->GreyReplaceControls(greyed);
    }
}

void EditorPanels::ShowMemoryInUse(const char* text)
{
    if (mEditor)
    {
        mEditor->ShowMemoryInUse(text);
    }
}

void EditorPanels::ShowDataRate(const char* text)
{
    if (mEditor)
    {
        mEditor->ShowDataRate(text);
    }
}
