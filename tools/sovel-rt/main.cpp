// sovel-rt [--module PATH] [--block N] [--rate HZ] [--seconds S] [--no-editor]
//          [--max-lock-wait-ms MS] [--max-block-ms MS]
//          [--editor-max-lock-wait-ms MS] [--editor-max-block-ms MS]
// Runs the plug-in as a Linux DAW does, in real time: an audio thread paced at block / rate,
// MIDI into it, a host thread changing parameters at 100 Hz, saving state every second and
// starting and stopping takes, Undo All, Redo All, Reset and Panic, over four tracks of eight
// layers. One phase with the editor closed, then (unless --no-editor) one with the editor open
// on a GUI thread idled at 30 Hz and driven through XTest (knob drags, view switches, the layers
// view during a long take, closing and opening it again); it needs an X display (xvfb-run).
//
// Per phase it reports the plug-in time of a block (median, 99.9th percentile, maximum), the
// blocks that missed their deadline, the longest wait of the audio thread for the plug-in lock
// as the plug-in measured it, the allocator calls made on the audio thread, and how long the
// host thread's calls took. Exit 1 when an allocator call was made on the audio thread, a lock
// wait exceeded --max-lock-wait-ms or a block took longer than --max-block-ms (5 and 20 ms;
// the editor phase has limits of its own, the same unless given); 2 for bad arguments or a
// module that will not run.
#include "AllocationCounter.h"
#include "EditorWindow.h"
#include "PluginHost.h"
#include "RealtimeAudio.h"
#include "RunPlan.h"
#include "plugin/RtStats.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kHostTickMilliseconds = 10;
// Time the memory worker gets to refill after the untimed set-up.
constexpr auto kSettleTime = std::chrono::milliseconds(300);

struct Options
{
    std::string module = SOVEL_DEFAULT_MODULE;
    int block = 64;
    double rate = 48000.0;
    double seconds = 10.0;
    bool editor = true;
    double maxLockWaitMs = 5.0;
    double maxBlockMs = 20.0;
    double editorMaxLockWaitMs = -1.0; // negative: as the closed phase
    double editorMaxBlockMs = -1.0;
};

bool ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--no-editor")
        {
            options.editor = false;
            continue;
        }
        if (i + 1 >= argc)
        {
            return false;
        }
        const char* value = argv[++i];
        if (option == "--module")
            options.module = value;
        else if (option == "--block")
            options.block = std::atoi(value);
        else if (option == "--rate")
            options.rate = std::atof(value);
        else if (option == "--seconds")
            options.seconds = std::atof(value);
        else if (option == "--max-lock-wait-ms")
            options.maxLockWaitMs = std::atof(value);
        else if (option == "--max-block-ms")
            options.maxBlockMs = std::atof(value);
        else if (option == "--editor-max-lock-wait-ms")
            options.editorMaxLockWaitMs = std::atof(value);
        else if (option == "--editor-max-block-ms")
            options.editorMaxBlockMs = std::atof(value);
        else
            return false;
    }
    if (options.editorMaxLockWaitMs < 0.0)
        options.editorMaxLockWaitMs = options.maxLockWaitMs;
    if (options.editorMaxBlockMs < 0.0)
        options.editorMaxBlockMs = options.maxBlockMs;
    return options.block > 0 && options.block <= 8192 && options.rate >= 8000.0 &&
           options.rate <= 384000.0 && options.seconds >= 4.0 && options.seconds <= 36000.0;
}

// A private copy of the module in a fresh folder beside the run's MIDI map, which the module
// reads from its own folder. Removed again when the run ends.
class ModuleCopy
{
  public:
    explicit ModuleCopy(const std::string& module)
    {
        char folder[] = "/tmp/sovel-rt-XXXXXX";
        if (!mkdtemp(folder))
        {
            return;
        }
        mFolder = folder;
        std::error_code error;
        const std::filesystem::path target = mFolder / std::filesystem::path(module).filename();
        if (!std::filesystem::copy_file(module, target, error))
        {
            return;
        }
        std::ofstream(mFolder / "SovelMidiMap.ini") << kRunMidiMap;
        mPath = target.string();
    }
    ~ModuleCopy()
    {
        std::error_code error;
        if (!mFolder.empty())
        {
            std::filesystem::remove_all(mFolder, error);
        }
    }
    const std::string& Path() const { return mPath; }

  private:
    std::filesystem::path mFolder;
    std::string mPath;
};

SovelRtStats ReadRtStats(PluginHost& host, bool reset, bool& answered)
{
    SovelRtStats stats{};
    answered = host.Dispatch(effVendorSpecific, kSovelRtStatsIndex,
                             reset ? kSovelRtStatsReadAndReset : kSovelRtStatsRead,
                             &stats) == kSovelRtStatsIndex;
    return stats;
}

// The editor's GUI thread for one phase: open, drive, close and open again, close.
void DriveEditor(PluginHost& host, double seconds, std::atomic<bool>& failed)
{
    const EditorGesture trackLevel{true, 40, 213, 40, 175};
    const EditorGesture masterLevel{true, 139, 545, 139, 515};
    const EditorGesture globalRate{true, 30, 385, 30, 360};
    const EditorGesture layersView{false, 593, 374, 0, 0};
    const EditorGesture tracksView{false, 655, 374, 0, 0};
    const EditorGesture focusLevel{true, 343, 178, 343, 150};
    const EditorGesture layerDown{false, 358, 270, 0, 0};
    // About a second per round: drags take half a second, clicks 0.1 s, 0.3 s between.
    const std::vector<EditorGesture> round = {trackLevel, masterLevel, layersView, focusLevel,
                                              layerDown,  tracksView,  globalRate};
    const double roundSeconds = 3.5;
    for (const double share : {0.45, 0.55})
    {
        const double part = seconds * share - 0.2;
        std::vector<EditorGesture> gestures;
        for (double t = 1.0; t + roundSeconds < part; t += roundSeconds)
        {
            gestures.insert(gestures.end(), round.begin(), round.end());
        }
        // The second half ends in the layers view, showing the take.
        if (share > 0.5)
        {
            gestures.push_back(layersView);
        }
        EditorWindow editor(host);
        std::string error;
        if (!editor.Open(error))
        {
            std::fprintf(stderr, "sovel-rt: editor: %s\n", error.c_str());
            failed = true;
            return;
        }
        editor.Run(part, gestures);
        editor.Close();
    }
}

struct PhaseReport
{
    const char* name = "";
    int64_t blocks = 0;
    double medianMs = 0.0;
    double p999Ms = 0.0;
    double maxMs = 0.0;
    int64_t misses = 0;
    SovelRtStats stats{};
    AllocationCounter::Counts allocations{};
    int chunksSaved = 0;
    bool realtimePriority = false;
    RunPlan::CallFigures calls[RunPlan::kCallKinds];
};

double Percentile(std::vector<int64_t>& sorted, double fraction)
{
    if (sorted.empty())
    {
        return 0.0;
    }
    const auto index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return static_cast<double>(sorted[index]) * 1e-6;
}

PhaseReport RunPhase(PluginHost& host, const Options& options, RunPlan& plan, bool editorOpen)
{
    const double blocksPerSecond = options.rate / options.block;
    const auto phaseBlocks = static_cast<int64_t>(options.seconds * blocksPerSecond);
    RealtimeAudio audio(host, options.block, options.rate, phaseBlocks + 1000,
                        plan.Midi(0, options.seconds));
    plan.BuildLayers(audio);
    plan.ClearCallFigures();
    std::this_thread::sleep_for(kSettleTime);
    bool answered = false;
    const int64_t fallbacksBefore = ReadRtStats(host, true, answered).allocatorFallbacks;
    const AllocationCounter::Counts before = AllocationCounter::Read();

    std::atomic<bool> editorFailed = false;
    audio.Start();
    std::thread gui;
    if (editorOpen)
    {
        gui = std::thread([&] { DriveEditor(host, options.seconds, editorFailed); });
    }
    const Clock::time_point start = Clock::now();
    for (int tick = 0;; ++tick)
    {
        const auto due = start + std::chrono::milliseconds(kHostTickMilliseconds * tick);
        std::this_thread::sleep_until(due);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (audio.BlocksRun() >= phaseBlocks)
        {
            break;
        }
        plan.Tick(seconds, options.seconds, tick);
    }
    const int64_t blocks = std::min(audio.Stop(), phaseBlocks);
    if (gui.joinable())
    {
        gui.join();
    }

    PhaseReport report;
    report.name = editorOpen ? "editor open" : "editor closed";
    report.stats = ReadRtStats(host, true, answered);
    report.stats.allocatorFallbacks -= fallbacksBefore;
    const AllocationCounter::Counts after = AllocationCounter::Read();
    for (int kind = 0; kind < AllocationCounter::kKindCount; ++kind)
    {
        report.allocations.calls[kind] = after.calls[kind] - before.calls[kind];
    }
    std::vector<int64_t> times(audio.BlockNanoseconds().begin(),
                               audio.BlockNanoseconds().begin() +
                                   static_cast<std::ptrdiff_t>(blocks));
    std::sort(times.begin(), times.end());
    report.blocks = blocks;
    report.medianMs = Percentile(times, 0.5);
    report.p999Ms = Percentile(times, 0.999);
    report.maxMs = times.empty() ? 0.0 : static_cast<double>(times.back()) * 1e-6;
    report.misses = audio.Misses(0, blocks);
    report.realtimePriority = audio.RealtimePriority();
    report.chunksSaved = plan.ChunksSaved();
    for (int kind = 0; kind < RunPlan::kCallKinds; ++kind)
    {
        report.calls[kind] = plan.Calls(kind);
    }
    if (editorFailed)
    {
        report.blocks = -1;
    }
    return report;
}

void Print(const PhaseReport& r, double deadlineMs)
{
    std::printf("%-13s blocks=%lld median_ms=%.4f p99.9_ms=%.4f max_ms=%.4f deadline_ms=%.3f "
                "misses=%lld lock_wait_max_us=%.1f lock_waits=%lld lock_waits_over_50us=%lld "
                "audio_allocator_calls=%lld",
                r.name, static_cast<long long>(r.blocks), r.medianMs, r.p999Ms, r.maxMs, deadlineMs,
                static_cast<long long>(r.misses),
                static_cast<double>(r.stats.lockWaitMaxNanoseconds) * 1e-3,
                static_cast<long long>(r.stats.lockWaits),
                static_cast<long long>(r.stats.lockWaitsOver50us),
                static_cast<long long>(r.allocations.Total()));
    for (int kind = 0; kind < AllocationCounter::kKindCount; ++kind)
    {
        if (r.allocations.calls[kind] != 0)
        {
            std::printf(" %s=%lld", AllocationCounter::KindName(kind),
                        static_cast<long long>(r.allocations.calls[kind]));
        }
    }
    std::printf(" reserve_fallbacks=%lld state_saves=%d audio_priority=%s\n",
                static_cast<long long>(r.stats.allocatorFallbacks), r.chunksSaved,
                r.realtimePriority ? "fifo" : "normal");
    std::printf("%-13s host calls, longest:", "");
    for (int kind = 0; kind < RunPlan::kCallKinds; ++kind)
    {
        std::printf(" %s=%.1fus/%lld", RunPlan::CallName(kind),
                    static_cast<double>(r.calls[kind].maxNanoseconds) * 1e-3,
                    static_cast<long long>(r.calls[kind].calls));
    }
    std::printf("\n");
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: sovel-rt [--module PATH] [--block N] [--rate HZ] [--seconds S>=4] "
                     "[--no-editor] [--max-lock-wait-ms MS] [--max-block-ms MS] "
                     "[--editor-max-lock-wait-ms MS] [--editor-max-block-ms MS]\n");
        return 2;
    }
    ModuleCopy copy(options.module);
    if (copy.Path().empty())
    {
        std::fprintf(stderr, "sovel-rt: cannot copy %s to a temporary folder\n",
                     options.module.c_str());
        return 2;
    }
    PluginHost host(HostIdentity{});
    host.Recorder().SetKeepingRecords(false);
    std::string error;
    if (!host.Load(copy.Path(), error))
    {
        std::fprintf(stderr, "sovel-rt: %s\n", error.c_str());
        return 2;
    }
    host.SetSampleRate(options.rate);
    host.SetBlockSize(options.block);
    host.SetChannelCounts(2, 8);
    host.Resume();

    // The counter must see the module's own allocations: a state save allocates inside it.
    AllocationCounter::SetCounting(true);
    void* chunk = nullptr;
    host.Dispatch(effGetChunk, 0, 0, &chunk);
    AllocationCounter::SetCounting(false);
    if (AllocationCounter::Read().Total() == 0)
    {
        std::fprintf(stderr, "sovel-rt: the allocation counter does not see the module's calls\n");
        return 2;
    }
    bool answered = false;
    ReadRtStats(host, false, answered);
    if (!answered)
    {
        std::fprintf(stderr, "sovel-rt: the plug-in does not answer the real-time figures query\n");
        return 2;
    }
    RunPlan plan(host, options.rate, options.block);
    std::string missing;
    if (!plan.FindParameters(missing))
    {
        std::fprintf(stderr, "sovel-rt: the plug-in has no parameter %s\n", missing.c_str());
        return 2;
    }

    const double deadlineMs = 1000.0 * options.block / options.rate;
    std::printf("sovel-rt: %s, %d frames at %.0f Hz (deadline %.3f ms), %.1f s per phase\n",
                options.module.c_str(), options.block, options.rate, deadlineMs, options.seconds);
    std::vector<PhaseReport> reports;
    reports.push_back(RunPhase(host, options, plan, false));
    if (options.editor)
    {
        reports.push_back(RunPhase(host, options, plan, true));
    }
    host.Unload();

    int failures = 0;
    for (const PhaseReport& r : reports)
    {
        Print(r, deadlineMs);
        auto fail = [&](const char* what)
        {
            std::printf("FAIL %s: %s\n", r.name, what);
            ++failures;
        };
        if (r.blocks < 0)
            fail("the editor could not be opened");
        if (r.allocations.Total() != 0)
            fail("allocator calls on the audio thread");
        const bool editorPhase = &r != &reports.front();
        const double maxLockWaitMs =
            editorPhase ? options.editorMaxLockWaitMs : options.maxLockWaitMs;
        if (static_cast<double>(r.stats.lockWaitMaxNanoseconds) * 1e-6 > maxLockWaitMs)
            fail("the audio thread waited for the plug-in lock longer than allowed");
        if (r.maxMs > (editorPhase ? options.editorMaxBlockMs : options.maxBlockMs))
            fail("a block took longer than allowed");
    }
    return failures == 0 ? 0 : 1;
}
