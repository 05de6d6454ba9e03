// How parameter values become the looper's factors, and back: the handlers map a knob's value
// to a gain, rate or feedback factor; the layer editor turns a layer's factors back into the
// positions (normalized 0..1) of its knobs.
#pragma once

// 10^0.3 (+6 dB): the gain of a level parameter at its maximum (the mapping is value² × this).
constexpr double kMaxLevelGain = 1.9952623149688795;
// 10^-0.15: the level value that the level mapping turns into a gain of exactly 1.
constexpr double kUnityLevel = 0.7079457843841428;
// Range of every feedback parameter, in dB.
constexpr double kFeedbackMinDb = -6.0;
constexpr double kFeedbackMaxDb = 6.0;
// ln(10) / 20: a level in dB times this is the natural logarithm of its gain.
constexpr double kNaturalLogPerDecibel = 0.1151292546497;

inline double LevelGain(double value)
{
    return value * value * kMaxLevelGain;
}
double LevelKnob(double gain);

// The rate's lower half turns 0.5..1 times, its upper half 1..2 times.
inline double RateFactor(double value)
{
    return value >= 0.5 ? 2.0 * value : value + 0.5;
}
double RateKnob(double factor);

// Feedback values are in dB.
double FeedbackFactor(double decibels);
double FeedbackKnob(double factor);

// The direction knob's three positions (forward, reverse, ping-pong); a direction it does not
// have shows as forward.
double DirectionKnob(int direction);
