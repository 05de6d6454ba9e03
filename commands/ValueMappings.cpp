#include "commands/ValueMappings.h"

#include "engine/LoopChannel.h"

#include <algorithm>
#include <cmath>

namespace
{
// The feedback knob shows a silent layer at this gain rather than at minus infinity dB.
constexpr double kSilentFeedbackGain = 1e-12;
// The direction knob's positions are 0, 0.5 and 1.
constexpr double kDirectionKnobStep = 0.5;
} // namespace

double LevelKnob(double gain)
{
    return std::sqrt(std::max(gain, 0.0) / kMaxLevelGain);
}

double RateKnob(double factor)
{
    return factor >= 1.0 ? (factor - 1.0) * 0.5 + 0.5 : factor - 0.5;
}

double FeedbackFactor(double decibels)
{
    return std::exp(decibels * kNaturalLogPerDecibel);
}

double FeedbackKnob(double factor)
{
    const double decibels = 20.0 * std::log10(std::max(factor, kSilentFeedbackGain));
    return (decibels - kFeedbackMinDb) / (kFeedbackMaxDb - kFeedbackMinDb);
}

double DirectionKnob(int direction)
{
    return direction > sovel::kDirectionPingPong ? 0.0 : direction * kDirectionKnobStep;
}
