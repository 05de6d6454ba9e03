#include "commands/MixCommands.h"

#include "core/Doravo.h"

using sovel::StereoLoop;
using sovel::Track;

void MixCommands::OutputGain(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const double gain = plug.LevelGain(value);
    switch (entry.index)
    {
    case kWet:
        plug.mWetGain = gain;
        break;
    case kDry:
        plug.mDryGain = gain;
        break;
    default:
        plug.mOutputLevelGain = gain;
        break;
    }
    plug.ShowGain(gain);
}

void MixCommands::DryOut(Doravo& plug, const ParamHandlerEntry& entry, double value)
{
    const int bus = ChoiceOf(entry, value);
    plug.mDryOutputBus = bus;
    plug.ShowStatus(ChoiceText(entry, bus));
}

void MixCommands::GlobalRate(Doravo& plug, const ParamHandlerEntry&, double value)
{
    const double rate = Doravo::RateFactor(value);
    for (Track& track : plug.mTracks)
    {
        track.SetRateFactor(rate);
    }
    plug.ShowStatusFormat("%.*lf x", 2, rate);
    plug.RefreshLayerEditor();
    plug.RefreshRecordingPanel();
}

void MixCommands::GlobalFeedback(Doravo& plug, const ParamHandlerEntry&, double value)
{
    const double feedback = Doravo::FeedbackFactor(value);
    for (Track& track : plug.mTracks)
    {
        track.SetFeedbackFactor(feedback);
    }
    plug.ShowGain(feedback);
}

void MixCommands::GlobalBlend(Doravo& plug, const ParamHandlerEntry&, double value)
{
    for (Track& track : plug.mTracks)
    {
        track.SetBlendFactor(value);
    }
    plug.ShowGain(value);
}

void MixCommands::Attenuation(Doravo& plug, const ParamHandlerEntry&, double value)
{
    plug.mRecorder.attenuation = value * value;
    plug.ShowGain(value);
    if (StereoLoop* pending = plug.mTracks[plug.mRecordTrack].PendingLayer())
    {
        pending->SetRecordAttenuation(plug.mRecorder.attenuation);
    }
}

void MixCommands::SeamFade(Doravo& plug, const ParamHandlerEntry&, double value)
{
    // A setting like the focus movement: its knob shows the value, the status line stays.
    for (Track& track : plug.mTracks)
    {
        track.SetFadeTime(value);
    }
}
