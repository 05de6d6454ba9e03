// An instance's life through the effect record: many create/open/process/close cycles (none may
// keep memory once closed), two instances on two threads, and hosts that change the stream in
// the middle of a take or break their own announcements.
#include "tests/support/HeapInUse.h"
#include "tests/support/LooperHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <thread>

using sovel::Track;

namespace
{
double Signal(long long i, int channel)
{
    return 0.3 * std::sin(0.011 * static_cast<double>(i) + channel);
}

bool AllFinite(const std::vector<double>& samples)
{
    for (double s : samples)
    {
        if (!std::isfinite(s))
        {
            return false;
        }
    }
    return true;
}

double Peak(const std::vector<double>& samples, size_t from)
{
    double peak = 0.0;
    for (size_t k = from; k < samples.size(); ++k)
    {
        peak = std::max(peak, std::abs(samples[k]));
    }
    return peak;
}

// A cycle records a take and closes the instance: each take is committed, and what the cycles
// leave on the heap stays far below a few hundred bytes a cycle (an instance holds megabytes).
// The first cycles fill the process-wide caches (fonts) and are not counted.
TEST(Lifecycle, ThousandCreateOpenProcessCloseCycles)
{
    constexpr int kCycles = 1000;
    constexpr int kWarmUpCycles = 10;
    constexpr size_t kMaxGrowthBytes = 256 * 1024;
    size_t heapAfterWarmUp = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle)
    {
        if (cycle == kWarmUpCycles)
        {
            heapAfterWarmUp = HeapInUse();
        }
        StubHost host;
        LooperHost looper(host, 44100.0, 64);
        ASSERT_NE(nullptr, looper.Effect());
        looper.SetCollecting(false);
        looper.Set(kRecord, 1.0);
        looper.Run(64, 64, Signal);
        looper.Set(kRecord, 0.0);
        looper.Process(64);
        ASSERT_EQ(1, looper.Plug().TrackAt(0).LayerCount()) << "cycle " << cycle;
    }
    const size_t heapAtEnd = HeapInUse();
    EXPECT_LT(heapAtEnd, heapAfterWarmUp + kMaxGrowthBytes)
        << "after warm-up " << heapAfterWarmUp << " bytes, at the end " << heapAtEnd;
}

// Every take of one instance repeats; another instance on another thread does not disturb it.
TEST(Lifecycle, TwoInstancesProcessOnTwoThreads)
{
    StubHost host;
    LooperHost first(host);
    LooperHost second(host);
    auto perform = [](LooperHost* looper)
    {
        looper->SetCollecting(false);
        for (int take = 0; take < 20; ++take)
        {
            looper->Set(kRecord, 1.0);
            looper->Run(512 * 8, 512, Signal);
            looper->Set(kRecord, 0.0);
            looper->Run(512 * 8, 512, Signal);
        }
    };
    std::thread a(perform, &first);
    std::thread b(perform, &second);
    a.join();
    b.join();
    EXPECT_EQ(first.Plug().TrackAt(0).LayerCount(), second.Plug().TrackAt(0).LayerCount());
    EXPECT_GT(first.Plug().TrackAt(0).LayerCount(), 0);
}

struct StreamChange
{
    const char* name;
    int opcode;
    intptr_t value;
    float opt;
};

class TakeAcrossStreamChange : public ::testing::TestWithParam<StreamChange>
{
};

// The host changes the stream while a take is being recorded: the take goes on, is committed
// with what was recorded, and plays afterwards.
TEST_P(TakeAcrossStreamChange, TakeSurvivesAndPlays)
{
    StubHost host;
    LooperHost looper(host, 48000.0, 512);
    looper.Set(kDry, 0.0);
    looper.Set(kRecord, 1.0);
    looper.Run(512 * 20, 512, Signal);
    AEffect* effect = looper.Effect();
    // Hosts suspend around such changes; some do not. Both orders are covered by the cases.
    effect->dispatcher(effect, GetParam().opcode, 0, GetParam().value, nullptr, GetParam().opt);
    looper.Run(512 * 20, 256, Signal);
    looper.Set(kRecord, 0.0);
    const Track& track = looper.Plug().TrackAt(0);
    ASSERT_EQ(1, track.LayerCount());
    EXPECT_GE(track.LongestLength(), 512 * 20);
    looper.ClearCollected();
    looper.Silence(48000, 300);
    EXPECT_TRUE(AllFinite(looper.Collected(0)));
    EXPECT_GT(Peak(looper.Collected(0), 0), 0.05) << "the take does not play";
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, TakeAcrossStreamChange,
    ::testing::Values(StreamChange{"SampleRateUp", effSetSampleRate, 0, 96000.0f},
                      StreamChange{"SampleRateDown", effSetSampleRate, 0, 22050.0f},
                      StreamChange{"BlockSizeUp", effSetBlockSize, 4096, 0.0f},
                      StreamChange{"BlockSizeDown", effSetBlockSize, 32, 0.0f},
                      StreamChange{"Suspend", effMainsChanged, 0, 0.0f}),
    [](const ::testing::TestParamInfo<StreamChange>& caseInfo) { return caseInfo.param.name; });

// Blocks larger than the announced block size, and empty blocks, in the middle of a take.
TEST(Lifecycle, BlocksOutsideTheAnnouncedSize)
{
    StubHost host;
    LooperHost looper(host, 48000.0, 64);
    looper.Set(kDry, 0.0);
    looper.Set(kRecord, 1.0);
    looper.Run(8192 * 3, 8192, Signal);
    looper.Process(0);
    looper.Run(1000, 1000, Signal);
    looper.Process(0);
    looper.Set(kRecord, 0.0);
    EXPECT_EQ(1, looper.Plug().TrackAt(0).LayerCount());
    looper.ClearCollected();
    for (int i = 0; i < 50; ++i)
    {
        looper.Process(0);
        looper.Process(8192);
    }
    EXPECT_TRUE(AllFinite(looper.Collected(0)));
    EXPECT_GT(Peak(looper.Collected(0), 0), 0.05);
}

// A host that never calls effEditIdle: the refresh work the audio blocks push into the editor
// must not pile up (the editor is built but never opened or idled).
TEST(Lifecycle, HostThatNeverIdlesTheEditor)
{
    StubHost host;
    LooperHost looper(host, 48000.0, 512);
    looper.SetCollecting(false);
    for (int take = 0; take < 30; ++take)
    {
        looper.Set(kRecord, 1.0);
        looper.Run(48000, 512, Signal);
        looper.Set(kRecord, 0.0);
        looper.Run(48000, 512, Signal);
        looper.Press(kUndo);
    }
    EXPECT_TRUE(AllFinite(looper.Out(0)));
    EXPECT_EQ(0, looper.Plug().TrackAt(0).ActiveLayers());
}
} // namespace
