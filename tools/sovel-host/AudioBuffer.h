// Deinterleaved audio in doubles, the host's exchange format between files, test signals,
// the plug-in and the meters.
#pragma once

#include <cstdint>
#include <vector>

struct AudioBuffer
{
    double sampleRate = 44100.0;
    std::vector<std::vector<double>> channels;

    AudioBuffer() = default;
    AudioBuffer(int channelCount, int64_t frames, double rate);

    int ChannelCount() const { return static_cast<int>(channels.size()); }
    int64_t Frames() const
    {
        return channels.empty() ? 0 : static_cast<int64_t>(channels[0].size());
    }

    // Linear-interpolation resampling; good enough to feed a plug-in a file recorded at
    // another rate, not a mastering-grade converter.
    AudioBuffer Resampled(double newRate) const;
};
