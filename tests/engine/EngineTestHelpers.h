#pragma once

#include "engine/IndexableList.h"
#include "engine/SampleBlockPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sovel::test
{

// Sample i holds i: shows read positions, direction and wraps directly in the output.
inline std::vector<double> Staircase(int length, double first = 0.0)
{
    std::vector<double> x(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        x[size_t(i)] = first + i;
    return x;
}

// Stores `x` unfiltered into an empty channel at rate 1 (a copy: the resampler's rate-1 path).
inline void LoadSamples(LoopChannel& c, const std::vector<double>& x)
{
    const int n = int(x.size());
    const int count = c.ExtendRecording(n);
    c.WriteResampled(x.data(), n, count);
    c.UpdateTotalLength();
}

inline void LoadLayer(StereoLoop& layer, const std::vector<double>& x)
{
    LoadSamples(layer.Left(), x);
    LoadSamples(layer.Right(), x);
}

// Renders n samples of one channel into a zeroed mix.
inline std::vector<double> Render(LoopChannel& c, int n, bool reference = false)
{
    std::vector<double> mix(size_t(n), 0.0);
    if (reference)
        c.RenderAddReference(mix.data(), n);
    else
        c.RenderAdd(mix.data(), n);
    return mix;
}

// Bit-for-bit comparison that names the first differing index.
inline ::testing::AssertionResult SameBits(const std::vector<double>& a,
                                           const std::vector<double>& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes " << a.size() << " vs " << b.size();
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0)
            return ::testing::AssertionFailure()
                   << "first difference at " << i << ": " << a[i] << " vs " << b[i] << " (delta "
                   << a[i] - b[i] << ")";
    return ::testing::AssertionSuccess();
}

// A track on its own pool, playing.
struct TrackFixture
{
    SampleBlockPool pool;
    Track track;

    TrackFixture()
    {
        track.SetPool(&pool);
        track.ClearTrack();
        track.SetPlayState(sovel::PlayState::kPlaying);
    }
    ~TrackFixture() { track.ClearTrack(); }

    // Runs `input` (both channels) through Process in blocks of `block` frames and returns
    // the left output.
    std::vector<double> Feed(const std::vector<double>& input, int block = 512)
    {
        std::vector<double> out0(input.size(), 0.0), out1(input.size(), 0.0);
        for (size_t at = 0; at < input.size(); at += size_t(block))
        {
            const int n = int(std::min(input.size() - at, size_t(block)));
            pool.TopUpReserve(track.IsRecording());
            track.Process(&input[at], &input[at], &out0[at], &out1[at], n);
            pool.TrimReserve();
        }
        return out0;
    }

    std::vector<double> Silence(int n) { return Feed(std::vector<double>(size_t(n), 0.0)); }
};

} // namespace sovel::test
