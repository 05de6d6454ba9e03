// Programs and state chunks run every handler, bad values never reach the looper, and
// instances made at the same time stay apart.
#include "tests/support/LooperHost.h"

#include "core/EffectFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace
{
class State : public ::testing::Test
{
  protected:
    // The program chunk as the host saves it: an 8-byte header and 139 doubles.
    static std::vector<char> SaveProgram(AEffect* effect)
    {
        void* data = nullptr;
        const intptr_t size = effect->dispatcher(effect, effGetChunk, 1, 0, &data, 0.0f);
        const char* bytes = static_cast<const char*>(data);
        return std::vector<char>(bytes, bytes + size);
    }
    static intptr_t LoadProgram(AEffect* effect, std::vector<char> chunk)
    {
        return effect->dispatcher(effect, effSetChunk, 1, static_cast<intptr_t>(chunk.size()),
                                  chunk.data(), 0.0f);
    }
    static void PutValue(std::vector<char>& chunk, int index, double value)
    {
        std::memcpy(chunk.data() + 8 + 8 * index, &value, sizeof value);
    }

    StubHost mHost;
};

TEST_F(State, ChunkRestoresTheLoopersSettingsInAFreshInstance)
{
    std::vector<char> chunk;
    {
        LooperHost original(mHost);
        original.Set(kDryOut, 2);
        original.Set(kHostSync, 1);
        original.Set(kFocusSync, 0);
        original.Set(kTrackOutFirst + 2, 3);
        original.Set(kRecLength, 1);
        chunk = SaveProgram(original.Effect());
    }
    ASSERT_EQ(chunk.size(), 8u + 8u * 139u);
    LooperHost restored(mHost);
    EXPECT_EQ(LoadProgram(restored.Effect(), chunk), 1);
    Doravo& plug = restored.Plug();
    EXPECT_TRUE(plug.HostSync());
    EXPECT_FALSE(plug.FocusSync());
    EXPECT_EQ(plug.TrackAt(2).OutputBus(), 3);
    EXPECT_EQ(plug.Recorder().lengthMode, sovel::RecordLength::FreeLength);
    restored.Set(kPlay, 1);
    restored.Run(64, 64, [](long long, int) { return 0.5; });
    EXPECT_GT(restored.Out(4)[63], 0.0); // "bus 3"
    EXPECT_EQ(restored.Out(0)[63], 0.0);
}

TEST_F(State, SwitchingProgramsRunsEveryHandler)
{
    LooperHost looper(mHost);
    AEffect* effect = looper.Effect();
    auto selectProgram = [effect](int program)
    { effect->dispatcher(effect, effSetProgram, 0, program, nullptr, 0.0f); };
    // A program never used takes the current values; switching away stores them.
    selectProgram(1);
    looper.Set(kTrackOutFirst, 2);
    selectProgram(0);
    looper.Set(kTrackOutFirst, 1);
    selectProgram(1);
    EXPECT_EQ(looper.Plug().TrackAt(0).OutputBus(), 2);
    looper.Set(kLayersView, 1); // editor-only switches: not saved, but dispatched
    ASSERT_TRUE(looper.Plug().LayersViewVisible());
    selectProgram(0);
    EXPECT_EQ(looper.Plug().TrackAt(0).OutputBus(), 1);
    // Every handler ran in index order: the last of them, the released T4_Insp, shows the
    // tracks view again; the last status text is LyrPan's.
    EXPECT_TRUE(looper.Plug().TracksViewVisible());
    EXPECT_STREQ(looper.Plug().StatusText(), "C");
}

TEST_F(State, NonFiniteValuesNeverReachTheLooper)
{
    LooperHost looper(mHost);
    AEffect* effect = looper.Effect();
    looper.Set(kWet, 1.0);
    std::vector<char> chunk = SaveProgram(effect);
    PutValue(chunk, kWet, std::numeric_limits<double>::quiet_NaN());
    PutValue(chunk, kTrackRateFirst, std::numeric_limits<double>::infinity());
    PutValue(chunk, kGlobalFeedback, -std::numeric_limits<double>::infinity());
    LoadProgram(effect, chunk);
    effect->setParameter(effect, kLevel, std::numeric_limits<float>::quiet_NaN());
    for (int index : {kWet, kTrackRateFirst, kGlobalFeedback, kLevel})
    {
        EXPECT_TRUE(std::isfinite(looper.Value(index))) << index;
    }
    looper.Set(kPlay, 1);
    looper.Run(512, 512, [](long long, int) { return 0.5; });
    for (int c = 0; c < LooperHost::kOutputs; ++c)
    {
        EXPECT_TRUE(std::isfinite(looper.Out(c)[511])) << c;
    }
    EXPECT_GT(looper.Out(0)[511], 0.0);
}

// Host values outside 0..1 give real values outside a choice's range: they are clamped to the
// choices before indexing a text or a bus.
TEST_F(State, OutOfRangeChoicesAreClamped)
{
    LooperHost looper(mHost);
    AEffect* effect = looper.Effect();
    effect->setParameter(effect, kDryOut, -1.0f);
    EXPECT_STREQ(looper.Plug().StatusText(), "bus 1");
    effect->setParameter(effect, kTrackOutFirst, 7.0f);
    EXPECT_STREQ(looper.Plug().StatusText(), "bus 4");
    effect->setParameter(effect, kRecDir, -3.0f);
    EXPECT_STREQ(looper.Plug().StatusText(), "Fwd");
    // Below the range a level is silence, not the square of a negative number.
    effect->setParameter(effect, kTrackLevelFirst, -1.0f);
    EXPECT_STREQ(looper.Plug().StatusText(), "-inf dB");
    looper.Set(kPlay, 1);
    looper.Silence(512);
}

TEST(Instances, TwoThreadsCreateTwoSeparateInstances)
{
    AEffect* effects[2] = {};
    std::thread first([&] { effects[0] = CreateEffect(&StubHost::Callback); });
    std::thread second([&] { effects[1] = CreateEffect(&StubHost::Callback); });
    first.join();
    second.join();
    ASSERT_NE(effects[0], nullptr);
    ASSERT_NE(effects[1], nullptr);
    EXPECT_NE(effects[0], effects[1]);
    EXPECT_NE(effects[0]->object, effects[1]->object);
    for (AEffect* effect : effects)
    {
        EXPECT_EQ(effect->numPrograms, 6);
        effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    }
}
} // namespace
