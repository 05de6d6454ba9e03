#include "commands/FocusCommands.h"

#include "core/Doravo.h"

namespace
{
int Wrapped(int track)
{
    return (track + Doravo::kTrackCount) % Doravo::kTrackCount;
}

// Moves the play track, and the record track with it under focus sync.
void MovePlayFocus(Doravo& plug, int track)
{
    plug.SetPlayTrack(track);
    if (plug.FocusSync())
    {
        plug.SetRecordTrack(track);
    }
}

// Moves the record track, and the play track with it under focus sync.
void MoveRecordFocus(Doravo& plug, int track)
{
    plug.SetRecordTrack(track);
    if (plug.FocusSync())
    {
        plug.SetPlayTrack(track);
    }
}
} // namespace

void FocusCommands::PlayPrevious(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value))
    {
        MovePlayFocus(plug, Wrapped(plug.mPlayTrack - 1));
    }
}

void FocusCommands::PlayNext(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value))
    {
        MovePlayFocus(plug, Wrapped(plug.mPlayTrack + 1));
    }
}

// Radio buttons that cannot be switched off: the play track's switch always shows on.
void FocusCommands::PlaySelect(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    if (IsPressed(value))
    {
        MovePlayFocus(plug, entry.index - kPlaySelectFirst);
    }
    plug.mPanels.SetControlsFromPlug(kPlaySelectFirst + plug.mPlayTrack, 1.0);
}

void FocusCommands::RecordPrevious(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value))
    {
        MoveRecordFocus(plug, Wrapped(plug.mRecordTrack - 1));
        plug.ShowStatus("Prev");
    }
}

void FocusCommands::RecordNext(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value))
    {
        MoveRecordFocus(plug, Wrapped(plug.mRecordTrack + 1));
        plug.ShowStatus("Next");
    }
}

// Exactly one track is always armed: releasing the armed track's switch arms it again.
void FocusCommands::RecordSelect(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const int track = entry.index - kRecArmFirst;
    if (!IsPressed(value) && track != plug.mRecordTrack)
    {
        return;
    }
    MoveRecordFocus(plug, track);
    plug.ShowStatus("Arm");
}

void FocusCommands::TracksView(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value) || plug.mTracksViewVisible)
    {
        plug.ShowTracksView();
    }
}

void FocusCommands::LayersView(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value) || plug.mLayersViewVisible)
    {
        plug.ShowLayersView();
    }
}

void FocusCommands::Inspect(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    if (IsPressed(value))
    {
        MovePlayFocus(plug, entry.index - kInspectFirst);
        plug.ShowLayersView();
    }
    else
    {
        plug.ShowTracksView();
    }
}
