#include "commands/TransportCommands.h"

#include "core/Doravo.h"

void TransportCommands::Play(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const int choice = ChoiceOf(entry, value);
    plug.ShowStatus(ChoiceText(entry, choice));
    if (choice == 1)
    {
        plug.EnterPlay();
    }
    else
    {
        plug.EnterStop();
    }
}

void TransportCommands::Pause(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const int choice = ChoiceOf(entry, value);
    plug.ShowStatus(ChoiceText(entry, choice));
    if (choice == 1)
    {
        plug.EnterPause();
    }
    else if (plug.mPlayingFlag == 1)
    {
        plug.EnterPlay();
    }
    else
    {
        plug.EnterStop();
    }
}

// Runs on press and release alike: a momentary stop button stops twice, harmlessly.
void TransportCommands::Stop(Doravo& plug, const ParamHandlerEntry&, double)
{
    plug.ShowStatus("Stop");
    plug.CancelArmedActions();
    if (plug.mRecording != 0)
    {
        plug.StopRecording();
    }
    plug.EnterStop();
}

void TransportCommands::Rewind(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    for (int t = 0; t < Doravo::kTrackCount; ++t)
    {
        plug.mTracks[t].RewindLayers();
        plug.RestartTrackClock(t);
    }
    plug.ShowStatus("Rewind");
    plug.RefreshTrackDisplays();
}

void TransportCommands::Reset(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    for (int t = 0; t < Doravo::kTrackCount; ++t)
    {
        plug.mTracks[t].ResetTrack();
        plug.RestoreTrackSettingParameters(t);
    }
    plug.ShowStatus("Restore");
    plug.RefreshTrackDisplays();
}

void TransportCommands::HostSync(Doravo& plug, const ParamHandlerEntry&, double value)
{
    plug.mHostSync = IsPressed(value) ? 1 : 0;
    plug.ShowStatus(IsPressed(value) ? "Sync To Host" : "Free Play");
}

void TransportCommands::FocusSync(Doravo& plug, const ParamHandlerEntry&, double value)
{
    plug.mFocusSync = IsPressed(value) ? 1 : 0;
    plug.ShowStatus(IsPressed(value) ? "Focus Sync" : "Focus Drift");
}

void TransportCommands::Panic(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (IsPressed(value))
    {
        plug.Panic();
    }
}
