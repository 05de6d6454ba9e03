// The host's audio thread and its main thread enter one instance at the same time; the plug-in
// lock keeps them apart (run under the thread sanitizer to check it).
#include "LooperHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
TEST(Concurrency, ParameterEditsDuringAudioBlocks)
{
    StubHost host;
    LooperHost looper(host);
    AEffect* effect = looper.Effect();
    looper.Set(kRecLength, 1);
    looper.Set(kPlay, 1);
    std::thread audio([&] { looper.Run(512 * 300, 512, [](long long, int) { return 0.25; }); });
    std::thread editor(
        [&]
        {
            for (int i = 0; i < 300; ++i)
            {
                effect->setParameter(effect, kRecord, i % 20 < 10 ? 1.0f : 0.0f);
                effect->setParameter(effect, kTrackLevelFirst + i % 4,
                                     static_cast<float>(i % 7) / 6.0f);
                effect->setParameter(effect, kRecNext, static_cast<float>(i % 2));
                char text[64];
                effect->dispatcher(effect, effGetParamDisplay, kWet, 0, text, 0.0f);
            }
            effect->setParameter(effect, kRecord, 0.0f);
        });
    audio.join();
    editor.join();
    EXPECT_FALSE(looper.Plug().IsRecording());
    for (int c = 0; c < LooperHost::kOutputs; ++c)
    {
        EXPECT_TRUE(std::isfinite(looper.Out(c)[511]));
    }
}
} // namespace
