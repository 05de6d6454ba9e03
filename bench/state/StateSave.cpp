// The audio thread while a large state is saved and loaded: records four tracks of the host's
// groove (minutes each, first argument, default 3), then runs 256-frame blocks on an audio
// thread while the main thread saves the bank chunk, and again while a fresh instance loads
// it. Prints the chunk size, save and load time per stereo minute and the worst block time of
// the audio thread before, during the save and during the load.
#include "core/EffectFactory.h"
#include "plugin/IPlugBase.h"
#include "plugin/IPlugVST.h"
#include "tools/sovel-host/TestSignal.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlock = 256;

intptr_t HostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

AEffect* Open()
{
    AEffect* e = CreateEffect(&HostCallback);
    e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, float(kRate));
    e->dispatcher(e, effSetBlockSize, 0, 4096, nullptr, 0.0f);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
    return e;
}

void Process(AEffect* e, const double* in0, const double* in1, int n)
{
    static std::vector<double> scratch(8 * 4096);
    double* in[2] = {const_cast<double*>(in0), const_cast<double*>(in1)};
    double* out[8];
    for (int c = 0; c < 8; ++c)
        out[c] = scratch.data() + c * 4096;
    e->processDoubleReplacing(e, in, out, n);
}

// Real-time scheduling, as hosts give their audio threads (and, here, the saving thread one
// step below), so that the figures show the plug-in's lock use rather than how busy the
// machine is. False when the system does not allow it; the run goes on without.
bool MakeRealTime(int priority)
{
    sched_param param{};
    param.sched_priority = priority;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

// Runs blocks on its own thread; the worst block time of the current window is kept.
class AudioThread
{
  public:
    explicit AudioThread(AEffect* e) : mEffect(e), mThread([this] { Run(); }) {}
    ~AudioThread()
    {
        mStop = true;
        mThread.join();
    }
    // Returns the worst block time (microseconds) since the last call, and starts a new window.
    double TakeWorst() { return double(mWorstNs.exchange(0)) / 1000.0; }
    // The same for the time a block waited for the plug-in lock: the part another thread
    // causes, as opposed to the machine's scheduling.
    double TakeWorstWait() { return double(mWorstWaitNs.exchange(0)) / 1000.0; }

  private:
    void Run()
    {
        std::vector<double> in0(kBlock, 0.0), in1(kBlock, 0.0), out(8 * kBlock);
        double* ins[2] = {in0.data(), in1.data()};
        double* outs[8];
        for (int c = 0; c < 8; ++c)
            outs[c] = out.data() + c * kBlock;
        MakeRealTime(80);
        auto* plug = static_cast<IPlugVST*>(mEffect->object);
        const auto keepWorst = [](std::atomic<long long>& worst, long long ns)
        {
            long long seen = worst.load();
            while (ns > seen && !worst.compare_exchange_weak(seen, ns))
            {}
        };
        while (!mStop)
        {
            const auto t = std::chrono::steady_clock::now();
            {
                // The block takes the lock again inside; holding it here first times the wait.
                IPlugBase::Lock lock(plug->Mutex());
                keepWorst(mWorstWaitNs, std::chrono::duration_cast<std::chrono::nanoseconds>(
                                            std::chrono::steady_clock::now() - t)
                                            .count());
                mEffect->processDoubleReplacing(mEffect, ins, outs, kBlock);
            }
            keepWorst(mWorstNs, std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now() - t)
                                    .count());
            // Paced like a host at real time would be, with a little slack.
            std::this_thread::sleep_for(std::chrono::microseconds(2000));
        }
    }

    AEffect* mEffect;
    std::atomic<bool> mStop{false};
    std::atomic<long long> mWorstNs{0};
    std::atomic<long long> mWorstWaitNs{0};
    std::thread mThread;
};

double Since(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}
} // namespace

int main(int argc, char** argv)
{
    const double minutes = argc > 1 ? std::atof(argv[1]) : 3.0;
    AudioBuffer groove(2, 0, kRate);
    std::string error;
    TestSignal::Generate("groove", kRate, minutes * 60.0, 2, groove, error);

    AEffect* a = Open();
    a->setParameter(a, 1, 0.0f); // Dry
    for (int track = 0; track < 4; ++track)
    {
        a->setParameter(a, 26 + track, 1.0f); // Rec_A..Rec_D
        a->setParameter(a, 14, 1.0f);         // Record
        for (int64_t done = 0; done < groove.Frames(); done += 4096)
        {
            const int n = int(std::min<int64_t>(4096, groove.Frames() - done));
            Process(a, groove.channels[0].data() + done, groove.channels[1].data() + done, n);
        }
        a->setParameter(a, 14, 0.0f);
    }
    const double stereoMinutes = 4.0 * minutes;
    const bool realTime = MakeRealTime(70);

    double baseline = 0.0, saving = 0.0, loading = 0.0, saveSeconds = 0.0, loadSeconds = 0.0;
    double baselineWait = 0.0, savingWait = 0.0, loadingWait = 0.0;
    std::vector<unsigned char> chunk;
    {
        AudioThread audio(a);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        baseline = audio.TakeWorst();
        baselineWait = audio.TakeWorstWait();
        void* data = nullptr;
        const auto t = std::chrono::steady_clock::now();
        const intptr_t size = a->dispatcher(a, effGetChunk, 0, 0, &data, 0.0f);
        saveSeconds = Since(t);
        saving = audio.TakeWorst();
        savingWait = audio.TakeWorstWait();
        chunk.assign(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    }
    AEffect* b = Open();
    intptr_t loaded = 0;
    {
        AudioThread audio(b);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        audio.TakeWorst();
        audio.TakeWorstWait();
        const auto t = std::chrono::steady_clock::now();
        loaded = b->dispatcher(b, effSetChunk, 0, intptr_t(chunk.size()), chunk.data(), 0.0f);
        loadSeconds = Since(t);
        loading = audio.TakeWorst();
        loadingWait = audio.TakeWorstWait();
    }
    std::printf("audio: 4 tracks x %.1f min = %.1f stereo minutes; real-time threads: %s\n",
                minutes, stereoMinutes, realTime ? "yes" : "no");
    std::printf("chunk: %.1f MB (%.2f MB per stereo minute), loaded: %s\n", chunk.size() / 1e6,
                chunk.size() / 1e6 / stereoMinutes, loaded == 1 ? "yes" : "NO");
    std::printf(
        "save: %.2f s (%.3f s per stereo minute); load: %.2f s (%.3f s per stereo minute)\n",
        saveSeconds, saveSeconds / stereoMinutes, loadSeconds, loadSeconds / stereoMinutes);
    std::printf("worst audio block (%d frames, %.0f us budget): before %.0f us, while saving %.0f "
                "us, while loading %.0f us\n",
                kBlock, kBlock / kRate * 1e6, baseline, saving, loading);
    std::printf("worst wait for the plug-in lock: before %.0f us, while saving %.0f us, while "
                "loading %.0f us\n",
                baselineWait, savingWait, loadingWait);
    a->dispatcher(a, effClose, 0, 0, nullptr, 0.0f);
    b->dispatcher(b, effClose, 0, 0, nullptr, 0.0f);
    return loaded == 1 ? 0 : 1;
}
