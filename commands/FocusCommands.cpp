#include "commands/FocusCommands.h"

#include "commands/LooperControl.h"
#include "commands/ParameterIndex.h"

namespace
{
int Wrapped(int track)
{
    return (track + LooperControl::kTrackCount) % LooperControl::kTrackCount;
}

// Moves the play track, and the record track with it under focus sync.
void MovePlayFocus(LooperControl& looper, int track)
{
    looper.SetPlayTrack(track);
    if (looper.FocusSync())
    {
        looper.SetRecordTrack(track);
    }
}

// Moves the record track, and the play track with it under focus sync.
void MoveRecordFocus(LooperControl& looper, int track)
{
    looper.SetRecordTrack(track);
    if (looper.FocusSync())
    {
        looper.SetPlayTrack(track);
    }
}
} // namespace

void FocusCommands::PlayPrevious(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value))
    {
        MovePlayFocus(looper, Wrapped(looper.PlayTrack() - 1));
    }
}

void FocusCommands::PlayNext(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value))
    {
        MovePlayFocus(looper, Wrapped(looper.PlayTrack() + 1));
    }
}

// Radio buttons that cannot be switched off: the play track's switch always shows on.
void FocusCommands::PlaySelect(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    if (IsPressed(value))
    {
        MovePlayFocus(looper, entry.index - kPlaySelectFirst);
    }
    looper.ShowParameterValue(kPlaySelectFirst + looper.PlayTrack(), 1.0);
}

void FocusCommands::RecordPrevious(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value))
    {
        MoveRecordFocus(looper, Wrapped(looper.RecordTrack() - 1));
        looper.ShowStatus("Prev");
    }
}

void FocusCommands::RecordNext(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value))
    {
        MoveRecordFocus(looper, Wrapped(looper.RecordTrack() + 1));
        looper.ShowStatus("Next");
    }
}

// Exactly one track is always armed: releasing the armed track's switch arms it again.
void FocusCommands::RecordSelect(LooperControl& looper, const ParamHandlerEntry& entry,
                                 double value)
{
    const int track = entry.index - kRecArmFirst;
    if (!IsPressed(value) && track != looper.RecordTrack())
    {
        return;
    }
    MoveRecordFocus(looper, track);
    looper.ShowStatus("Arm");
}

void FocusCommands::TracksView(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value) || looper.TracksViewVisible())
    {
        looper.ShowTracksView();
    }
}

void FocusCommands::LayersView(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value) || looper.LayersViewVisible())
    {
        looper.ShowLayersView();
    }
}

void FocusCommands::Inspect(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    if (IsPressed(value))
    {
        MovePlayFocus(looper, entry.index - kInspectFirst);
        looper.ShowLayersView();
    }
    else
    {
        looper.ShowTracksView();
    }
}
