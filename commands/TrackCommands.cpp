/*
 * Per-track handlers. Each parameter group has four consecutive indices, and TrackOf subtracts the
 * group's first index to get the track number. Every handler changes that track, refreshes the
 * layer editor and track displays where needed, and reports on the status line. Rewind and Restore
 * act on press only, while Mute and Solo follow the held state both ways.
 */
#include "commands/TrackCommands.h"

#include "commands/LooperControl.h"
#include "commands/ParameterIndex.h"
#include "commands/ValueMappings.h"

using sovel::Track;

namespace
{
// The track a per-track handler serves: its index within the group of four.
int TrackOf(const ParamHandlerEntry& entry, int firstIndex)
{
    // The entry must belong to the group whose first index is passed. For example, with
    // kTrackMuteFirst at n, the entry with index n + 2 serves track 2.
    return entry.index - firstIndex;
}
} // namespace

void TrackCommands::Start(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    Track& track = looper.EditTrack(TrackOf(entry, kTrackStartFirst));
    const int choice = ChoiceOf(entry, value);
    // Choice 1 plays. Choice 0, and any value clamped to 0, stops.
    track.SetPlayState(choice == 1 ? sovel::PlayState::kPlaying : sovel::PlayState::kStopped);
    looper.ShowStatus(choice == 1 ? "Start" : "Stop");
    looper.ShowParameterValue(entry.index, choice);
}

void TrackCommands::Rewind(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    const int track = TrackOf(entry, kTrackRewindFirst);
    looper.EditTrack(track).RewindLayers();
    looper.RestartTrackClock(track);
    looper.ShowStatus("Rewind");
}

void TrackCommands::Mute(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    // Follows the held state: a value above 0.5 mutes, and 0.5 or below unmutes.
    looper.EditTrack(TrackOf(entry, kTrackMuteFirst)).SetMute(IsPressed(value));
    looper.ShowStatus("Mute");
}

void TrackCommands::Solo(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    // As with Mute, a value of 0.5 or below clears the solo.
    looper.Solo(TrackOf(entry, kTrackSoloFirst), IsPressed(value));
    looper.ShowStatus("Solo");
}

void TrackCommands::OutputBus(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    const int bus = ChoiceOf(entry, value);
    looper.EditTrack(TrackOf(entry, kTrackOutFirst)).SetOutputBus(bus);
    looper.ShowStatus(ChoiceText(entry, bus));
}

void TrackCommands::Rate(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    // 0.25 gives 0.75 times, 0.5 gives 1 and 1 gives 2. The status shows two decimals, such as
    // "0.75 x".
    const double rate = RateFactor(value);
    looper.EditTrack(TrackOf(entry, kTrackRateFirst)).SetRate(rate);
    looper.RefreshLayerEditor();
    looper.RefreshTrackDisplays();
    if (looper.LayersViewVisible())
    {
        // Redraws the play track's layer views, and that track may differ from the one just
        // changed.
        looper.RedrawLayerViews(looper.PlayTrack());
    }
    looper.ShowStatusFormat("%.*lf x", 2, rate);
}

void TrackCommands::Direction(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    const int mode = ChoiceOf(entry, value);
    // The choice number is cast to Track::DirectionMode, so the choice texts must list the modes
    // in that enumeration's order.
    looper.EditTrack(TrackOf(entry, kTrackDirFirst))
        .SetDirectionMode(static_cast<Track::DirectionMode>(mode));
    looper.RefreshTrackDisplays();
    looper.ShowStatus(ChoiceText(entry, mode));
}

void TrackCommands::Feedback(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    // The value is in dB from -6 to 6: 0 dB gives a factor of 1, +6 dB about 2, and -6 dB about
    // 0.5.
    const double feedback = FeedbackFactor(value);
    looper.EditTrack(TrackOf(entry, kTrackFeedbackFirst)).SetFeedback(feedback);
    looper.RefreshLayerEditor();
    looper.RefreshTrackDisplays();
    looper.ShowStatusFormat("%.*lf", 2, feedback);
}

void TrackCommands::Level(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    // LevelGain squares the value. For example, 0.5 gives 0.25 × 1.995 ≈ 0.5, and 1 gives about 2
    // (+6 dB).
    const double gain = LevelGain(value);
    looper.EditTrack(TrackOf(entry, kTrackLevelFirst)).SetLevel(gain);
    looper.RefreshLayerEditor();
    looper.RefreshTrackDisplays();
    looper.ShowGain(gain);
}

void TrackCommands::Blend(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    // Blend, phase and pan are passed on as the parameter's own value, unmapped.
    looper.EditTrack(TrackOf(entry, kTrackBlendFirst)).SetBlend(value);
    looper.RefreshLayerEditor();
    looper.RefreshTrackDisplays();
    looper.ShowGain(value);
}

void TrackCommands::Restore(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    if (!IsPressed(value))
    {
        return;
    }
    const int t = TrackOf(entry, kTrackRestoreFirst);
    // Resets the track first, then restores its setting parameters.
    looper.EditTrack(t).ResetTrack();
    looper.RestoreTrackSettingParameters(t);
    looper.ShowStatus("Restore");
    looper.RefreshTrackDisplays();
}

void TrackCommands::Phase(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    looper.EditTrack(TrackOf(entry, kTrackPhaseFirst)).SetPhase(value);
    looper.RefreshLayerEditor();
    looper.RefreshTrackDisplays();
    if (looper.LayersViewVisible())
    {
        looper.RedrawLayerViews(looper.PlayTrack());
    }
    looper.ShowStatusFormat("%01.lf deg", value * 360.0);
}

void TrackCommands::Pan(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    looper.EditTrack(TrackOf(entry, kTrackPanFirst)).SetPan(value);
    looper.RefreshLayerEditor();
    looper.RefreshTrackDisplays();
    looper.ShowPan(value);
}
