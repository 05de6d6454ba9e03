// Formatting of the texts and read-outs that the looper shows. Pure functions writing into the
// caller's fixed buffer, so the audio thread can use them without allocating.
#pragma once

#include <cstddef>

namespace DisplayTexts
{
constexpr std::size_t kTextChars = 64;

// "%.1lf dB" of 20 log10(gain), or "-inf dB" for a gain of 0 or less.
void Gain(char (&out)[kTextChars], double gain);
// "C", "%.0lf%% R" or "%.0lf%% L".
void Pan(char (&out)[kTextChars], double pan);
// "%.2lf Meg" below 2^30 bytes, "%.2lf Gig" from 2^30 bytes on.
void MemoryInUse(char (&out)[kTextChars], long long totalBlocks);
// "%.2lf Meg/Sec" of two channels of 8-byte samples at sampleRate x recordRate.
void DataRate(char (&out)[kTextChars], double sampleRate, double recordRate);
// A track meter position 0..1 from a mean-square level.
double MeterValue(double meanSquare);
} // namespace DisplayTexts
