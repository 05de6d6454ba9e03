/*
 * Holds audio as one vector of doubles per channel at a sample rate, and resamples it by linear
 * interpolation between the two nearest input frames of each channel.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

AudioBuffer::AudioBuffer(int channelCount, int64_t frames, double rate)
    : sampleRate(rate),
      channels(static_cast<size_t>(channelCount), std::vector<double>(static_cast<size_t>(frames)))
{}

AudioBuffer AudioBuffer::Resampled(double newRate) const
{
    // A rate that is not positive, unchanged or applied to an empty buffer gives a plain copy;
    // only a positive new rate is stamped on it.
    if (newRate <= 0.0 || newRate == sampleRate || Frames() == 0)
    {
        AudioBuffer copy = *this;
        copy.sampleRate = newRate > 0.0 ? newRate : sampleRate;
        return copy;
    }
    const double step = sampleRate / newRate;
    const int64_t inFrames = Frames();
    // Example: 1000 frames from 44100 to 48000 Hz give step 0.91875 and ceil(1088.4) = 1089 output
    // frames.
    const auto outFrames = static_cast<int64_t>(std::ceil(static_cast<double>(inFrames) / step));
    AudioBuffer out(ChannelCount(), outFrames, newRate);
    for (int c = 0; c < ChannelCount(); ++c)
    {
        const std::vector<double>& in = channels[static_cast<size_t>(c)];
        std::vector<double>& dst = out.channels[static_cast<size_t>(c)];
        for (int64_t i = 0; i < outFrames; ++i)
        {
            const double pos = static_cast<double>(i) * step;
            const auto left = static_cast<int64_t>(pos);
            const double frac = pos - static_cast<double>(left);
            // Both neighbours are clamped to the last input frame, so positions past it repeat the
            // final sample.
            const double a = in[static_cast<size_t>(std::min(left, inFrames - 1))];
            const double b = in[static_cast<size_t>(std::min(left + 1, inFrames - 1))];
            dst[static_cast<size_t>(i)] = a + (b - a) * frac;
        }
    }
    return out;
}
