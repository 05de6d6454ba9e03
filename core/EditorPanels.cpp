#include "core/EditorPanels.h"

// Empty by design until the panels exist: the looper runs headless and every state change and
// text it formats is kept in the Doravo.

void EditorPanels::ShowStatus(const char* /*text*/)
{
}

void EditorPanels::SetControlsFromPlug(int /*paramIndex*/, double /*normalized*/)
{
}

void EditorPanels::RefreshParamControls(int /*paramIndex*/)
{
}

void EditorPanels::ShowTrackTexts(int /*track*/, const TrackTexts& /*texts*/)
{
}

void EditorPanels::ShowLayerEditor(const LayerEditorView& /*view*/)
{
}

void EditorPanels::RedrawLayerViews(int /*track*/)
{
}

void EditorPanels::SetMeter(int /*track*/, double /*value*/)
{
}

void EditorPanels::SetTrackPosition(int /*track*/, double /*position*/)
{
}

void EditorPanels::SetFocusLayerPosition(double /*position*/)
{
}

void EditorPanels::ShowTracksView()
{
}

void EditorPanels::ShowLayersView(int /*playTrack*/)
{
}

void EditorPanels::ShowRecordingPanel(bool /*visible*/)
{
}

void EditorPanels::SetRecordTrackLetter(const char* /*letter*/)
{
}

void EditorPanels::SetRecordingPanelSampleRate(double /*sampleRate*/)
{
}

void EditorPanels::ShowTake(const StereoLoop* /*pendingLayer*/, const char* /*lengthText*/)
{
}

void EditorPanels::ClearTake()
{
}

void EditorPanels::GreyReplaceControls(bool /*greyed*/)
{
}

void EditorPanels::ShowMemoryInUse(const char* /*text*/)
{
}

void EditorPanels::ShowDataRate(const char* /*text*/)
{
}
