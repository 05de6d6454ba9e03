// The editor window opened and closed again and again while the audio thread records and plays,
// and left open by a host that never idles it.
#include "tests/support/LooperHost.h"
#include "tests/support/ParentWindow.h"
#include "tests/support/XServerTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
TEST_F(XServerTest, EditorOpenedAndClosedHundredTimesWhileAudioRuns)
{
    ParentWindow parent;
    ASSERT_TRUE(parent.IsOpen());

    StubHost host;
    LooperHost looper(host);
    AEffect* effect = looper.Effect();
    looper.SetCollecting(false);
    std::atomic<bool> running{true};
    std::atomic<bool> finite{true};
    std::thread audio(
        [&]
        {
            for (long long block = 0; running; ++block)
            {
                // Takes of 40 blocks with 40 blocks of playing between them keep the
                // recording panel, the meters and the waveforms busy.
                if (block % 40 == 0)
                {
                    effect->setParameter(effect, kRecord, block % 80 == 0 ? 1.0f : 0.0f);
                }
                looper.Run(512, 512,
                           [](long long i, int c)
                           { return 0.3 * std::sin(0.01 * static_cast<double>(i) + c); });
                finite = finite && std::isfinite(looper.Out(0)[511]);
            }
        });
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        ASSERT_NE(0, effect->dispatcher(effect, effEditOpen, 0, 0, parent.ForEditOpen(), 0.0f));
        for (int tick = 0; tick < 3; ++tick)
        {
            effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f);
        }
        effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    }
    running = false;
    audio.join();
    EXPECT_TRUE(finite);
    EXPECT_FALSE(looper.Plug().GetGraphics()->WindowIsOpen());
}

// A host that opens the editor but never calls effEditIdle: the audio thread's pushes into the
// editor's controls (meters, positions, the recording panel) go on for minutes of takes without
// anything draining them, and closing the window afterwards still works.
TEST_F(XServerTest, EditorOpenButNeverIdled)
{
    ParentWindow parent;
    ASSERT_TRUE(parent.IsOpen());
    StubHost host;
    LooperHost looper(host);
    AEffect* effect = looper.Effect();
    looper.SetCollecting(false);
    ASSERT_NE(0, effect->dispatcher(effect, effEditOpen, 0, 0, parent.ForEditOpen(), 0.0f));
    for (int take = 0; take < 20; ++take)
    {
        looper.Set(kRecord, 1.0);
        looper.Run(48000 * 3, 512,
                   [](long long i, int c)
                   { return 0.3 * std::sin(0.01 * static_cast<double>(i) + c); });
        looper.Set(kRecord, 0.0);
        looper.Silence(48000 * 3);
        ASSERT_TRUE(std::isfinite(looper.Out(0)[511]));
    }
    EXPECT_EQ(20, looper.Plug().TrackAt(0).LayerCount());
    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    EXPECT_FALSE(looper.Plug().GetGraphics()->WindowIsOpen());
}
} // namespace
