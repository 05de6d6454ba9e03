// Speed of the loop engine's hot paths, in ns per sample per layer channel, and the memory a
// long take costs. Run: build/64/bench/engine/bench_engine
#include "engine/DenormalGuard.h"
#include "engine/IndexableList.h"
#include "engine/SampleBlockPool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace sovel
{
namespace
{

// Samples per benchmark iteration for every case in this file; the per-sample counters below
// divide by it.
constexpr int kBlock = 512;
constexpr double kSampleRate = 48000.0;

// Deterministic noise in [-0.5, 0.5). Each step is a linear congruential update of a 32-bit state
// that wraps modulo 2^32. The top 24 bits of the state, divided by 2^24, give a value in [0, 1)
// before the 0.5 offset. The same seed always yields the same samples, so runs can be compared.
std::vector<double> Noise(int n, unsigned seed)
{
    std::vector<double> x(static_cast<size_t>(n));
    unsigned state = seed;
    for (double& v : x)
    {
        state = state * 1664525u + 1013904223u;
        v = double(state >> 8) / double(1u << 24) - 0.5;
    }
    return x;
}

// Appends x to the channel's recording. The count ExtendRecording returns is what WriteResampled
// is told to write, and the total length is refreshed only after the write.
void Load(LoopChannel& c, const std::vector<double>& x)
{
    const int count = c.ExtendRecording(int(x.size()));
    c.WriteResampled(x.data(), int(x.size()), count);
    c.UpdateTotalLength();
}

// Reports time per unit (sample x channel) instead of per iteration.
void PerSample(benchmark::State& state, double unitsPerIteration)
{
    // The counter's value times the iterations, divided by the elapsed seconds, gives units per
    // second. kInvert flips that to seconds per unit, and the 1e-9 factor turns it into
    // nanoseconds. For example, 512 units in 2 microseconds per iteration reads about 3.9 ns.
    state.counters["ns_per_sample"] =
        benchmark::Counter(unitsPerIteration * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// Arguments: rate x 100, direction, reference path (1) or block path (0).
void BM_Render(benchmark::State& state)
{
    const DenormalGuard guard;
    SampleBlockPool pool;
    LoopChannel c;
    c.SetPool(&pool);
    Load(c, Noise(5 * 48000, 1));
    // Rate from the percentage argument: 73 gives 0.73 and 137 gives 1.37.
    c.SetRate(double(state.range(0)) / 100.0);
    c.SetDirection(int(state.range(1)));
    const bool reference = state.range(2) != 0;
    std::vector<double> mix(kBlock, 0.0);
    for (auto _ : state)
    {
        if (reference)
            c.RenderAddReference(mix.data(), kBlock);
        else
            c.RenderAdd(mix.data(), kBlock);
        benchmark::DoNotOptimize(mix.data());
    }
    PerSample(state, kBlock);
}
BENCHMARK(BM_Render)
    ->ArgNames({"rate%", "dir", "ref"})
    ->Args({100, 0, 0})
    ->Args({100, 0, 1})
    ->Args({73, 0, 0})
    ->Args({73, 0, 1})
    ->Args({100, 1, 0})
    ->Args({73, 1, 0})
    ->Args({100, 2, 0})
    ->Args({137, 2, 0});

// One channel taking input: filters, resampling, writing, and monitoring the take. A matched
// length keeps memory bounded: once the cycle is full the take overdubs itself.
void BM_Record(benchmark::State& state)
{
    const DenormalGuard guard;
    SampleBlockPool pool;
    LoopChannel c;
    c.SetPool(&pool);
    // StartSynchronised is given 10 * 48000 = 480000 samples, ten seconds at 48 kHz, and the same
    // 512-sample noise block is fed on every iteration.
    c.EnsureCapacity(1);
    c.SetRate(double(state.range(0)) / 100.0);
    c.StartSynchronised(10 * 48000, 0.0);
    const std::vector<double> input = Noise(kBlock, 2);
    std::vector<double> mix(kBlock, 0.0);
    std::vector<double> filtered(kBlock, 0.0);
    for (auto _ : state)
    {
        c.RecordInput(input.data(), filtered.data(), mix.data(), kBlock);
        benchmark::DoNotOptimize(mix.data());
    }
    PerSample(state, kBlock);
}
BENCHMARK(BM_Record)->ArgName("rate%")->Arg(100)->Arg(73)->Arg(200);

// A whole block of four tracks with sixteen layers each, stereo. Argument 0: every layer at
// rate 1 (a session that leaves the rates alone); 1: three layers in four at fractional rates.
void BM_Process4x16(benchmark::State& state)
{
    const bool mixedRates = state.range(0) != 0;
    const DenormalGuard guard;
    SampleBlockPool pool;
    std::vector<Track> tracks(4);
    // Each layer's rate is rates[(layer + track) % 4], so in track 1 layer 0 takes 0.73 and layer
    // 3 takes 1.0; one index in four holds 1.0.
    const double rates[4] = {1.0, 0.73, 1.37, 0.5};
    for (size_t t = 0; t < tracks.size(); ++t)
    {
        Track& track = tracks[t];
        track.SetPool(&pool);
        track.ClearTrack();
        track.SetSampleRate(kSampleRate);
        track.SetPlayState(sovel::PlayState::kPlaying);
        RecorderSettings free;
        free.lengthMode = RecordLength::FreeLength;
        for (int layer = 0; layer < 16; ++layer)
        {
            track.StartTake(false, free);
            // Layer lengths grow by 1000 samples per layer, from 48000 for layer 0 to 63000 for
            // layer 15, so the layers do not share one length.
            const std::vector<double> x = Noise(48000 + 1000 * layer, unsigned(layer + 10 * t));
            Load(track.PendingLayer()->Left(), x);
            Load(track.PendingLayer()->Right(), x);
            track.StopTake(layer % 3);
            if (mixedRates)
                track.Layer(layer)->SetRate(rates[(size_t(layer) + t) % 4]);
            track.Layer(layer)->SetPan(0.3);
        }
        track.SetFeedback(0.99);
    }
    const std::vector<double> silence(kBlock, 0.0);
    std::vector<double> out0(kBlock), out1(kBlock);
    for (auto _ : state)
    {
        std::fill(out0.begin(), out0.end(), 0.0);
        std::fill(out1.begin(), out1.end(), 0.0);
        for (Track& track : tracks)
            track.Process(silence.data(), silence.data(), out0.data(), out1.data(), kBlock);
        benchmark::DoNotOptimize(out0.data());
    }
    // Units per iteration count every layer channel: 512 frames x 4 tracks x 16 layers x 2
    // channels = 65536.
    PerSample(state, kBlock * 4.0 * 16.0 * 2.0);
    // Seconds of audio per iteration (512 / 48000, about 10.7 ms) taken as a rate, so the counter
    // reads how many seconds of audio one wall-clock second renders.
    state.counters["x_realtime"] =
        benchmark::Counter(kBlock / kSampleRate, benchmark::Counter::kIsIterationInvariantRate);
    for (Track& track : tracks)
        track.ClearTrack();
}
BENCHMARK(BM_Process4x16)->ArgName("mixed_rates")->Arg(0)->Arg(1);

long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    // The second field of statm is the resident set in pages, taken here as 4096 bytes each, so
    // 2560 pages give 10 MB. A missing file or a failed parse gives 0.
    return resident * 4096;
}

// A ten-minute stereo take at 48 kHz through the track, as the plug-in records it.
void BM_TenMinuteTakeMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        const long before = ResidentBytes();
        SampleBlockPool pool;
        Track track;
        track.SetPool(&pool);
        track.ClearTrack();
        track.SetPlayState(sovel::PlayState::kPlaying);
        RecorderSettings free;
        free.lengthMode = RecordLength::FreeLength;
        track.StartTake(false, free);
        const std::vector<double> input = Noise(kBlock, 3);
        std::vector<double> out0(kBlock), out1(kBlock);
        // 600 s x 48000 / 512 = 56250 blocks, or 28,800,000 frames per channel.
        const long blocks = long(600 * kSampleRate) / kBlock;
        for (long b = 0; b < blocks; ++b)
        {
            // The pool is topped up between blocks, outside Process, on the same thread.
            pool.TopUpReserve(true);
            track.Process(input.data(), input.data(), out0.data(), out1.data(), kBlock);
        }
        track.StopTake(0);
        const double samples = double(blocks) * kBlock;
        state.counters["pool_MB"] = pool.MemoryBytes() / 1048576.0;
        state.counters["resident_MB"] = double(ResidentBytes() - before) / 1048576.0;
        // Divided by the samples of both channels: 2 x 28,800,000 for ten minutes.
        state.counters["bytes_per_sample_per_channel"] = pool.MemoryBytes() / (2.0 * samples);
        track.ClearTrack();
    }
}
// One iteration: each pass records 56250 blocks and reports one set of memory figures.
BENCHMARK(BM_TenMinuteTakeMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sovel

BENCHMARK_MAIN();
