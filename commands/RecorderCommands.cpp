/*
 * Handlers for the next take. Each writes the new value into the looper's recorder state or into
 * the record track's pending layer, then reports it on the status line. Level, rate and feedback
 * act only when a pending layer exists. Direction, length mode, auto-play and blend are kept in
 * the recorder state whatever the layer.
 */
#include "commands/RecorderCommands.h"

#include "commands/LooperControl.h"
#include "commands/ParameterIndex.h"
#include "commands/ValueMappings.h"

using sovel::StereoLoop;

// RecLevel, RecRate and RecSovel act on the pending layer that exists now; the pending layer made
// after a commit starts from the track's values again.

void RecorderCommands::RecordLevel(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    // Without a pending layer the value is dropped and nothing is shown.
    if (sovel::StereoLoop* pending = looper.EditTrack(looper.RecordTrack()).PendingLayer())
    {
        const double gain = LevelGain(value);
        pending->SetLevel(gain);
        looper.ShowGain(gain);
    }
}

void RecorderCommands::RecordDirection(LooperControl& looper, const ParamHandlerEntry& entry,
                                       double value)
{
    looper.EditRecorder().direction = ChoiceOf(entry, value);
    looper.ShowStatus(ChoiceText(entry, looper.EditRecorder().direction));
}

void RecorderCommands::RecordRate(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (sovel::StereoLoop* pending = looper.EditTrack(looper.RecordTrack()).PendingLayer())
    {
        // The lower half of the range maps to 0.5..1 times and the upper half to 1..2 times. For
        // example, 0.25 gives 0.75 and 0.75 gives 1.5. The recorder's rate itself changes only
        // while a pending layer exists.
        looper.EditRecorder().rate = RateFactor(value);
        pending->SetRate(looper.EditRecorder().rate);
        looper.ShowStatusFormat("%.*lf x", 2, looper.EditRecorder().rate);
        looper.ShowDataRate();
    }
}

void RecorderCommands::RecordFeedback(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    if (sovel::StereoLoop* pending = looper.EditTrack(looper.RecordTrack()).PendingLayer())
    {
        const double feedback = FeedbackFactor(value);
        pending->SetFeedback(feedback);
        looper.ShowGain(feedback);
    }
}

void RecorderCommands::RecordLength(LooperControl& looper, const ParamHandlerEntry& entry,
                                    double value)
{
    const int choice = ChoiceOf(entry, value);
    // The choice number is cast straight to the length mode, so the entry's choices must be listed
    // in sovel::RecordLength's order.
    looper.EditRecorder().lengthMode = static_cast<sovel::RecordLength>(choice);
    looper.ShowStatus(ChoiceText(entry, choice));
    // The record track is refit at once, measured against the longest length on the play track.
    looper.EditTrack(looper.RecordTrack())
        .ApplyRecordLength(looper.EditRecorder().lengthMode,
                           looper.EditTrack(looper.PlayTrack()).LongestLength());
}

void RecorderCommands::AutoPlay(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    const int choice = ChoiceOf(entry, value);
    // Only choice 1 turns auto-play on. Any other choice, including a clamped one, turns it off.
    looper.EditRecorder().autoPlay = choice == 1;
    looper.ShowStatus(ChoiceText(entry, choice));
}

void RecorderCommands::RecordBlend(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    looper.EditRecorder().blend = value;
    if (sovel::StereoLoop* pending = looper.EditTrack(looper.RecordTrack()).PendingLayer())
    {
        pending->SetBlend(value);
    }
    looper.ShowGain(value);
}
