/*
 * Handlers that act on the whole looper rather than one track. Play, pause and stop switch the
 * transport state, and rewind and reset loop over every track. The sync and panic handlers pass
 * the pressed state on to the looper.
 */
#include "commands/TransportCommands.h"

#include "commands/LooperControl.h"
#include "commands/ParameterIndex.h"

void TransportCommands::Play(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    const int choice = ChoiceOf(entry, value);
    looper.ShowStatus(ChoiceText(entry, choice));
    if (choice == 1)
    {
        looper.EnterPlay();
    }
    else
    {
        looper.EnterStop();
    }
}

void TransportCommands::Pause(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    const int choice = ChoiceOf(entry, value);
    looper.ShowStatus(ChoiceText(entry, choice));
    if (choice == 1)
    {
        looper.EnterPause();
    }
    else if (looper.PlayedBeforePause())
    {
        looper.EnterPlay();
    }
    else
    {
        looper.EnterStop();
    }
}

// Runs on press and release alike: a momentary stop button stops twice, harmlessly.
void TransportCommands::Stop(LooperControl& looper, const ParamHandlerEntry&, double)
{
    looper.ShowStatus("Stop");
    // Armed actions are cancelled and a running recording is stopped before the transport stops.
    looper.CancelArmedActions();
    if (looper.IsRecording())
    {
        looper.StopRecording();
    }
    looper.EnterStop();
}

void TransportCommands::Rewind(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    for (int t = 0; t < LooperControl::kTrackCount; ++t)
    {
        looper.EditTrack(t).RewindLayers();
        looper.RestartTrackClock(t);
    }
    looper.ShowStatus("Rewind");
    looper.RefreshTrackDisplays();
}

void TransportCommands::Reset(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    // Each track is reset and its setting parameters restored. The status text is the same
    // "Restore" as a single track's.
    for (int t = 0; t < LooperControl::kTrackCount; ++t)
    {
        looper.EditTrack(t).ResetTrack();
        looper.RestoreTrackSettingParameters(t);
    }
    looper.ShowStatus("Restore");
    looper.RefreshTrackDisplays();
}

void TransportCommands::HostSync(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    // Works both ways: above 0.5 syncs to the host, and 0.5 or below plays free.
    looper.SetHostSync(IsPressed(value));
    looper.ShowStatus(IsPressed(value) ? "Sync To Host" : "Free Play");
}

void TransportCommands::FocusSync(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    looper.SetFocusSync(IsPressed(value));
    looper.ShowStatus(IsPressed(value) ? "Focus Sync" : "Focus Drift");
}

void TransportCommands::Panic(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    // Acts on press only; the release does nothing.
    if (IsPressed(value))
    {
        looper.Panic();
    }
}
