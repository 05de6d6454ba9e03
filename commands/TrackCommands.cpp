#include "commands/TrackCommands.h"

#include "core/Doravo.h"

using sovel::Track;

namespace
{
// The track a per-track handler serves: its index within the group of four.
int TrackOf(const ParamHandlerEntry& entry, int firstIndex)
{
    return entry.index - firstIndex;
}
} // namespace

void TrackCommands::Start(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    Track& track = plug.mTracks[TrackOf(entry, kTrackStartFirst)];
    const int choice = ChoiceOf(entry, value);
    track.SetPlayState(choice == 1 ? sovel::PlayState::kPlaying : sovel::PlayState::kStopped);
    plug.ShowStatus(choice == 1 ? "Start" : "Stop");
    plug.mPanels.SetControlsFromPlug(entry.index, choice);
}

void TrackCommands::Rewind(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    const int track = TrackOf(entry, kTrackRewindFirst);
    plug.mTracks[track].RewindLayers();
    plug.RestartTrackClock(track);
    plug.ShowStatus("Rewind");
}

void TrackCommands::Mute(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    plug.mTracks[TrackOf(entry, kTrackMuteFirst)].SetMute(IsPressed(value));
    plug.ShowStatus("Mute");
}

void TrackCommands::Solo(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    plug.Solo(TrackOf(entry, kTrackSoloFirst), IsPressed(value));
    plug.ShowStatus("Solo");
}

void TrackCommands::OutputBus(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const int bus = ChoiceOf(entry, value);
    plug.mTracks[TrackOf(entry, kTrackOutFirst)].SetOutputBus(bus);
    plug.ShowStatus(ChoiceText(entry, bus));
}

void TrackCommands::Rate(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const double rate = Doravo::RateFactor(value);
    plug.mTracks[TrackOf(entry, kTrackRateFirst)].SetRate(rate);
    plug.RefreshLayerEditor();
    plug.RefreshTrackDisplays();
    if (plug.mLayersViewVisible)
    {
        plug.mPanels.RedrawLayerViews(plug.mPlayTrack);
    }
    plug.ShowStatusFormat("%.*lf x", 2, rate);
}

void TrackCommands::Direction(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const int mode = ChoiceOf(entry, value);
    plug.mTracks[TrackOf(entry, kTrackDirFirst)].SetDirectionMode(
        static_cast<Track::DirectionMode>(mode));
    plug.RefreshTrackDisplays();
    plug.ShowStatus(ChoiceText(entry, mode));
}

void TrackCommands::Feedback(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const double feedback = Doravo::FeedbackFactor(value);
    plug.mTracks[TrackOf(entry, kTrackFeedbackFirst)].SetFeedback(feedback);
    plug.RefreshLayerEditor();
    plug.RefreshTrackDisplays();
    plug.ShowStatusFormat("%.*lf", 2, feedback);
}

void TrackCommands::Level(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const double gain = plug.LevelGain(value);
    plug.mTracks[TrackOf(entry, kTrackLevelFirst)].SetLevel(gain);
    plug.RefreshLayerEditor();
    plug.RefreshTrackDisplays();
    plug.ShowGain(gain);
}

void TrackCommands::Blend(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    plug.mTracks[TrackOf(entry, kTrackBlendFirst)].SetBlend(value);
    plug.RefreshLayerEditor();
    plug.RefreshTrackDisplays();
    plug.ShowGain(value);
}

void TrackCommands::Restore(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    const int t = TrackOf(entry, kTrackRestoreFirst);
    plug.mTracks[t].ResetTrack();
    plug.RestoreTrackSettingParameters(t);
    plug.ShowStatus("Restore");
    plug.RefreshTrackDisplays();
}

void TrackCommands::Phase(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    plug.mTracks[TrackOf(entry, kTrackPhaseFirst)].SetPhase(value);
    plug.RefreshLayerEditor();
    plug.RefreshTrackDisplays();
    if (plug.mLayersViewVisible)
    {
        plug.mPanels.RedrawLayerViews(plug.mPlayTrack);
    }
    plug.ShowStatusFormat("%01.lf deg", value * 360.0);
}

void TrackCommands::Pan(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    plug.mTracks[TrackOf(entry, kTrackPanFirst)].SetPan(value);
    plug.RefreshLayerEditor();
    plug.RefreshTrackDisplays();
    plug.ShowPan(value);
}
