/*
 * Applies the global mix settings: the output, wet and dry gains, the dry routing, and rate,
 * feedback, blend and fade values copied to each of the kTrackCount tracks. Each handler maps the
 * normalized value where needed, stores it and, for most, shows it on the display.
 */
#include "commands/MixCommands.h"

#include "commands/LooperControl.h"
#include "commands/ParameterIndex.h"
#include "commands/ValueMappings.h"

void MixCommands::OutputGain(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    const double gain = LevelGain(value);
    // Any index other than kWet and kDry sets the output level gain.
    switch (entry.index)
    {
    case kWet:
        looper.SetWetGain(gain);
        break;
    case kDry:
        looper.SetDryGain(gain);
        break;
    default:
        looper.SetOutputLevelGain(gain);
        break;
    }
    looper.ShowGain(gain);
}

void MixCommands::DryOut(LooperControl& looper, const ParamHandlerEntry& entry, double value)
{
    const int bus = ChoiceOf(entry, value);
    looper.SetDryOutputBus(bus);
    looper.ShowStatus(ChoiceText(entry, bus));
}

void MixCommands::GlobalRate(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    const double rate = RateFactor(value);
    for (int t = 0; t < LooperControl::kTrackCount; ++t)
    {
        looper.EditTrack(t).SetRateFactor(rate);
    }
    // Two decimals and an "x": a rate of 2.0 reads "2.00 x".
    looper.ShowStatusFormat("%.*lf x", 2, rate);
    looper.RefreshLayerEditor();
    looper.RefreshRecordingPanel();
}

void MixCommands::GlobalFeedback(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    const double feedback = FeedbackFactor(value);
    for (int t = 0; t < LooperControl::kTrackCount; ++t)
    {
        looper.EditTrack(t).SetFeedbackFactor(feedback);
    }
    looper.ShowGain(feedback);
}

void MixCommands::GlobalBlend(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    for (int t = 0; t < LooperControl::kTrackCount; ++t)
    {
        looper.EditTrack(t).SetBlendFactor(value);
    }
    looper.ShowGain(value);
}

void MixCommands::Attenuation(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    // Attenuation is stored as the square of the knob value, so 0.5 stores 0.25 while the display
    // shows 0.5.
    looper.EditRecorder().attenuation = value * value;
    looper.ShowGain(value);
    // The record track's pending layer, when there is one, takes the new value too, not only later
    // takes.
    if (sovel::StereoLoop* pending = looper.EditTrack(looper.RecordTrack()).PendingLayer())
    {
        pending->SetRecordAttenuation(looper.EditRecorder().attenuation);
    }
}

void MixCommands::SeamFade(LooperControl& looper, const ParamHandlerEntry&, double value)
{
    // A setting like the focus movement: its knob shows the value, the status line stays.
    for (int t = 0; t < LooperControl::kTrackCount; ++t)
    {
        // The knob value is passed straight through as the fade time.
        looper.EditTrack(t).SetFadeTime(value);
    }
}
