// Runs a module as a Linux host does and reports how long the audio thread's blocks took: 64
// frames at 48 kHz paced in real time on an audio thread, while the main thread (the host's GUI
// thread) idles the editor every 30 ms and, with --drag, drags a knob up and down. Four tracks
// get a take first. The block time includes any wait on a lock the editor holds.
//
//   bench_editor_blocks MODULE.so [closed|open|drag] [seconds]     (DISPLAY or xvfb-run)
//
// Prints blocks, median, p99.9 and worst block time and the blocks past the 1.33 ms deadline.
#include "core/ParameterTable.h"
#include "plugin/VstAbi.h"
#include "tests/support/ParentWindow.h"
#include "tests/support/PointerEvents.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr double kRate = 48000.0;
constexpr int kBlock = 64;
constexpr int kOutputs = 8;
constexpr double kDeadlineMs = 1000.0 * kBlock / kRate;
// The wet knob's centre in the footer.
constexpr int kKnobX = 85;
constexpr int kKnobY = 550;

intptr_t HostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s MODULE.so [closed|open|drag] [seconds]\n", argv[0]);
        return 2;
    }
    const std::string mode = argc > 2 ? argv[2] : "drag";
    const double seconds = argc > 3 ? std::atof(argv[3]) : 10.0;
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    using Entry = AEffect* (*)(audioMasterCallback);
    auto entry = library ? reinterpret_cast<Entry>(dlsym(library, "VSTPluginMain")) : nullptr;
    AEffect* effect = entry ? entry(HostCallback) : nullptr;
    std::optional<ParentWindow> parent;
    if (mode != "closed")
    {
        parent.emplace();
    }
    if (!effect || (parent && !parent->IsOpen()))
    {
        std::fprintf(stderr, "cannot load %s or open the display\n", argv[1]);
        return 1;
    }
    auto dispatch = [effect](int32_t op, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                             float opt = 0.0f)
    { return effect->dispatcher(effect, op, index, value, ptr, opt); };
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
    dispatch(effSetBlockSize, 0, kBlock);
    dispatch(effMainsChanged, 0, 1);

    std::vector<std::vector<float>> in(2, std::vector<float>(kBlock));
    std::vector<std::vector<float>> out(kOutputs, std::vector<float>(kBlock));
    float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[kOutputs];
    for (int c = 0; c < kOutputs; ++c)
    {
        outputs[c] = out[static_cast<size_t>(c)].data();
    }
    std::atomic<bool> measuring{false};
    std::atomic<bool> stop{false};
    std::vector<double> blockMs;
    blockMs.reserve(static_cast<size_t>(seconds * kRate / kBlock) + 1024);
    std::thread audio(
        [&]
        {
            const Clock::time_point start = Clock::now();
            for (long long block = 0; !stop; ++block)
            {
                for (int k = 0; k < kBlock; ++k)
                {
                    const double t = static_cast<double>(block * kBlock + k) / kRate;
                    in[0][static_cast<size_t>(k)] = in[1][static_cast<size_t>(k)] =
                        static_cast<float>(0.3 * std::sin(2.0 * M_PI * 220.0 * t));
                }
                const Clock::time_point before = Clock::now();
                effect->processReplacing(effect, inputs, outputs, kBlock);
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - before).count();
                if (measuring && blockMs.size() < blockMs.capacity())
                {
                    blockMs.push_back(ms);
                }
                std::this_thread::sleep_until(
                    start + std::chrono::duration<double>(double((block + 1) * kBlock) / kRate));
            }
        });

    // A take on each track, from the host's thread.
    for (int track = 0; track < 4; ++track)
    {
        effect->setParameter(effect, kRecArmFirst + track, 1.0f);
        effect->setParameter(effect, kRecord, 1.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        effect->setParameter(effect, kRecord, 0.0f);
    }

    Window editor = 0;
    if (parent)
    {
        dispatch(effEditOpen, 0, 0, parent->ForEditOpen());
        editor = parent->EditorWindow();
    }
    measuring = true;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    for (int tick = 0; Clock::now() < end; ++tick)
    {
        if (mode == "drag" && editor != 0)
        {
            // One gesture a second: press, 32 steps up or down, release.
            const int step = tick % 34;
            const int y = kKnobY + ((tick / 34) % 2 == 0 ? -step : step - 33);
            Display* display = parent->Connection();
            if (step == 0)
            {
                PointerEvents::Press(display, editor, kKnobX, y);
            }
            else if (step == 33)
            {
                PointerEvents::Release(display, editor, kKnobX, y);
            }
            else
            {
                PointerEvents::DragTo(display, editor, kKnobX, y);
            }
            XFlush(display);
        }
        if (mode != "closed")
        {
            dispatch(effEditIdle);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    measuring = false;
    stop = true;
    audio.join();
    if (mode != "closed")
    {
        dispatch(effEditClose);
    }
    dispatch(effMainsChanged, 0, 0);
    dispatch(effClose);

    std::sort(blockMs.begin(), blockMs.end());
    const size_t n = blockMs.size();
    const auto misses = static_cast<long>(
        blockMs.end() - std::upper_bound(blockMs.begin(), blockMs.end(), kDeadlineMs));
    std::printf("mode=%s blocks=%zu median_ms=%.3f p999_ms=%.3f max_ms=%.3f misses=%ld\n",
                mode.c_str(), n, n ? blockMs[n / 2] : 0.0,
                n ? blockMs[std::min(n - 1, n * 999 / 1000)] : 0.0, n ? blockMs.back() : 0.0,
                misses);
    return 0;
}
