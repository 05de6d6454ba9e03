// The whole looper at work: 4 tracks x 8 layers playing while one track overdubs, 512-frame
// double-precision blocks at 48 kHz. Reports the multiple of real time on one core and the
// allocations per block (a replaced operator new counts them while the blocks run).
#include "tests/support/LooperHost.h"

#include <benchmark/benchmark.h>

#include "tools/sovel-rt/AllocationCounter.h"

#include <algorithm>

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlock = 512;

double Signal(long long i, int channel)
{
    return 0.3 * static_cast<double>((i * 7 + channel * 3) % 101) / 101.0 - 0.15;
}

void WholePlugin(benchmark::State& state)
{
    const bool recording = state.range(0) != 0;
    StubHost host;
    LooperHost looper(host, kSampleRate, kBlock);
    looper.Set(kSeamFade, 3.0); // a fresh instance's default: every seam and punch faded
    looper.Set(kRecLength, 1);
    for (int t = 0; t < Doravo::kTrackCount; ++t)
    {
        looper.Set(kRecArmFirst + t, 1);
        for (int layer = 0; layer < 8; ++layer)
        {
            looper.Set(kRecord, 1.0);
            looper.Run(48000 + 4800 * layer, kBlock, Signal);
            looper.Set(kRecord, 0.0);
        }
    }
    looper.Set(kRecArmFirst, 1);
    if (recording)
    {
        looper.Set(kRecLength, 0); // held to the loop: an overdub that cycles, as on stage
        looper.Set(kRecord, 1.0);
    }
    looper.Run(kSampleRate * 2, kBlock, Signal); // the take fills its cycle
    looper.SetCollecting(false);

    long blocks = 0;
    const int64_t allocationsBefore = AllocationCounter::Read().Total();
    for (auto _ : state)
    {
        AllocationCounter::SetCounting(true);
        looper.Process(kBlock);
        AllocationCounter::SetCounting(false);
        ++blocks;
    }
    const int64_t allocations = AllocationCounter::Read().Total() - allocationsBefore;
    state.counters["xRealTime"] = benchmark::Counter(
        static_cast<double>(blocks) * kBlock / kSampleRate, benchmark::Counter::kIsRate);
    state.counters["allocsPerBlock"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(blocks, 1L));
}
BENCHMARK(WholePlugin)->Arg(0)->Arg(1)->ArgNames({"recording"})->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
