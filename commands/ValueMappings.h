// How parameter values become the looper's factors: shared by the handlers and the plug-in.
#pragma once

// 10^-0.15: the level value that the level mapping turns into a gain of exactly 1.
constexpr double kUnityLevel = 0.7079457843841428;

// ln(10) / 20: exp(dB * this) is the amplitude factor of a level in decibels.
constexpr double kNepersPerDecibel = 0.1151292546497;

// Rate knobs: 0..0.5 maps to 0.5x..1x, 0.5..1 to 1x..2x.
inline double RateFactor(double value)
{
    return value >= 0.5 ? 2.0 * value : value + 0.5;
}

// Feedback knobs are in decibels.
double FeedbackFactor(double decibels);
