#include "commands/RecorderCommands.h"

#include "core/Doravo.h"

using sovel::StereoLoop;

// RecLevel, RecRate and RecSovel act on the pending layer that exists now; the pending layer made
// after a commit starts from the track's values again.

void RecorderCommands::RecordLevel(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (StereoLoop* pending = plug.mTracks[plug.mRecordTrack].PendingLayer())
    {
        const double gain = plug.LevelGain(value);
        pending->SetLevel(gain);
        plug.ShowGain(gain);
    }
}

void RecorderCommands::RecordDirection(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    plug.mRecorder.direction = ChoiceOf(entry, value);
    plug.ShowStatus(ChoiceText(entry, plug.mRecorder.direction));
}

void RecorderCommands::RecordRate(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (StereoLoop* pending = plug.mTracks[plug.mRecordTrack].PendingLayer())
    {
        plug.mRecorder.rate = Doravo::RateFactor(value);
        pending->SetRate(plug.mRecorder.rate);
        plug.ShowStatusFormat("%.*lf x", 2, plug.mRecorder.rate);
        plug.ShowDataRate();
    }
}

void RecorderCommands::RecordFeedback(Doravo& plug, const ParamHandlerEntry&, double value)
{
    if (StereoLoop* pending = plug.mTracks[plug.mRecordTrack].PendingLayer())
    {
        const double feedback = Doravo::FeedbackFactor(value);
        pending->SetFeedback(feedback);
        plug.ShowGain(feedback);
    }
}

void RecorderCommands::RecordLength(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const int choice = ChoiceOf(entry, value);
    plug.mRecorder.lengthMode = static_cast<sovel::RecordLength>(choice);
    plug.ShowStatus(ChoiceText(entry, choice));
    plug.mTracks[plug.mRecordTrack].ApplyRecordLength(
        plug.mRecorder.lengthMode, plug.mTracks[plug.mPlayTrack].LongestLength());
}

void RecorderCommands::AutoPlay(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const int choice = ChoiceOf(entry, value);
    plug.mRecorder.autoPlay = choice == 1;
    plug.ShowStatus(ChoiceText(entry, choice));
}

void RecorderCommands::RecordBlend(Doravo& plug, const ParamHandlerEntry&, double value)
{
    plug.mRecorder.blend = value;
    if (StereoLoop* pending = plug.mTracks[plug.mRecordTrack].PendingLayer())
    {
        pending->SetBlend(value);
    }
    plug.ShowGain(value);
}
