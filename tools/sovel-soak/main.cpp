// sovel-soak [--module PATH] [--seconds N] [--seed N] [--block N] [--panic-every N]
// Loads the plug-in module the way a host does, plays a seeded random performance of N seconds
// of audio through it as fast as it goes, and reports faults, memory and CPU figures. Exits 1
// when the output held a bad sample or the memory did not fall back after a Panic.
#include "MemoryProbe.h"
#include "PluginHost.h"
#include "SoakPerformer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Binary megabyte for the heap and RSS figures.
constexpr double kMegabyte = 1024.0 * 1024.0;

// Options are read in pairs, so an option without a value or an unknown option fails; atof and
// atoi give 0 for non-numbers, which the final check rejects for seconds and block size.
bool ParseArguments(int argc, char** argv, std::string& module, SoakSettings& settings)
{
    for (int i = 1; i < argc; ++i)
    {
        const char* option = argv[i];
        if (i + 1 >= argc)
        {
            return false;
        }
        const char* value = argv[++i];
        if (std::strcmp(option, "--module") == 0)
            module = value;
        else if (std::strcmp(option, "--seconds") == 0)
            settings.audioSeconds = std::atof(value);
        else if (std::strcmp(option, "--seed") == 0)
            settings.seed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
        else if (std::strcmp(option, "--block") == 0)
            settings.blockSize = std::atoi(value);
        else if (std::strcmp(option, "--panic-every") == 0)
            settings.panicEverySeconds = std::atof(value);
        else
            return false;
    }
    // Block sizes are held to 1..8192; a zero or negative panic interval passes and only turns the
    // periodic panics off.
    return settings.audioSeconds > 0.0 && settings.blockSize > 0 && settings.blockSize <= 8192;
}
} // namespace

int main(int argc, char** argv)
{
    std::string module = SOVEL_DEFAULT_MODULE;
    SoakSettings settings;
    if (!ParseArguments(argc, argv, module, settings))
    {
        std::fprintf(stderr, "usage: sovel-soak [--module PATH] [--seconds N] [--seed N] "
                             "[--block N] [--panic-every N]\n");
        // Usage and load errors exit with 2, kept apart from the 1 of a failed soak.
        return 2;
    }
    PluginHost host(HostIdentity{});
    std::string error;
    if (!host.Load(module, error))
    {
        std::fprintf(stderr, "sovel-soak: %s\n", error.c_str());
        return 2;
    }
    // The host is configured before Resume, with the 2 inputs and 8 outputs the performer's
    // buffers assume and double precision for processDoubleReplacing.
    host.SetSampleRate(settings.sampleRate);
    host.SetBlockSize(settings.blockSize);
    host.SetChannelCounts(2, 8);
    host.SetDoublePrecision(true);
    host.Resume();

    // Timing brackets only building and running the performer, not loading or unloading the
    // module.
    const double cpuBefore = MemoryProbe::CpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    SoakPerformer performer(host, settings);
    const SoakReport report = performer.Run();
    const double cpu = MemoryProbe::CpuSeconds() - cpuBefore;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    host.Suspend();
    host.Unload();

    // Audio seconds come from the frames processed, which include warm-up and trim blocks, not
    // from the requested length.
    const double audio = static_cast<double>(report.frames) / settings.sampleRate;
    std::printf("seed %u, %.0f s of audio at %.0f Hz, blocks of %d\n", settings.seed, audio,
                settings.sampleRate, settings.blockSize);
    std::printf("takes %d, parameter changes %d, MIDI events %d, panics %d\n", report.takes,
                report.parameterChanges, report.midiEvents, report.panics);
    std::printf("bad samples %lld, peak output %.3f\n", static_cast<long long>(report.badSamples),
                report.peakOutput);
    std::printf("heap at start %.1f MB, peak %.1f MB, worst after panic %.1f MB\n",
                double(report.startHeap) / kMegabyte, double(report.peakHeap) / kMegabyte,
                double(report.worstHeapAfterPanic) / kMegabyte);
    std::printf("peak RSS %.1f MB\n", double(MemoryProbe::PeakResidentBytes()) / kMegabyte);
    // For example, 3600 s of audio in 60 s of wall time is 60x real time, and 36 s of CPU is 10 ms
    // per audio second.
    std::printf("wall %.1f s (%.0fx real time), CPU %.2f ms per audio second\n", wall, audio / wall,
                1000.0 * cpu / audio);
    for (const std::string& fault : report.faults)
    {
        std::printf("fault: %s\n", fault.c_str());
    }
    // A pass needs zero bad samples and zero memory faults; the fault lines are printed either
    // way.
    const bool ok = report.badSamples == 0 && report.memoryFaults == 0;
    std::printf("%s\n", ok ? "soak passed" : "soak FAILED");
    return ok ? 0 : 1;
}
