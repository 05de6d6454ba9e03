// The project's own module, loaded by the host exactly as a user's host would load it: the
// host's channel arrangements, parameter names and a take played back through a script. What
// the module shows a host on its own is the core tests' Module test.
#include "BlockRenderer.h"
#include "LevelMeter.h"
#include "PerformanceScript.h"
#include "PluginHost.h"
#include "ScriptPlayer.h"
#include "TestSignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Used for both the renderer and the generated test signal.
constexpr double kRate = 44100.0;
constexpr int kBlock = 512;

// One channel layout and sample precision to hand to the renderer.
struct ChannelCase
{
    int inputs;
    int outputs;
    bool doublePrecision;
};

// Every channel configuration the module offers, in both precisions: the host's arrangement is
// accepted and every connected output carries finite samples.
TEST(SovelModule, ProcessesEveryChannelConfiguration)
{
    // Six cases, with the 2-in, 8-out layout checked in both precisions.
    const ChannelCase cases[] = {{1, 1, false}, {2, 2, false}, {2, 4, true},
                                 {2, 6, false}, {2, 8, true},  {2, 8, false}};
    for (const ChannelCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.inputs) + "-" + std::to_string(c.outputs) +
                     (c.doublePrecision ? " double" : " single"));
        // A fresh host for each case, so no state carries from one configuration into the next.
        PluginHost host{HostIdentity{}};
        std::string error;
        ASSERT_TRUE(host.Load(SOVEL_MODULE, error)) << error;
        ScriptPlayer player;
        BlockRenderer renderer(host, player);
        ASSERT_TRUE(renderer.Prepare(RenderSettings{kBlock, c.doublePrecision, c.inputs, c.outputs},
                                     kRate, error))
            << error;
        // Prepare can succeed and still warn, for example about the arrangement; gtest evaluates
        // the streamed message only on failure, so front() is reached only when there is a
        // warning.
        EXPECT_TRUE(renderer.Warnings().empty()) << renderer.Warnings().front();
        AudioBuffer input;
        // A quarter second of sine with one channel for each input the case uses.
        ASSERT_TRUE(TestSignal::Generate("sine", kRate, 0.25, c.inputs, input, error));
        AudioBuffer output;
        // The player was never given events, so this renders the input with no parameter changes.
        renderer.Render(input, input.Frames(), output, false);
        ASSERT_EQ(output.ChannelCount(), c.outputs);
        for (const std::vector<double>& channel : output.channels)
        {
            ASSERT_EQ(static_cast<int64_t>(channel.size()), input.Frames());
            EXPECT_TRUE(std::all_of(channel.begin(), channel.end(),
                                    [](double s) { return std::isfinite(s); }));
        }
    }
}

TEST(SovelModule, NamesItsParameters)
{
    PluginHost host{HostIdentity{}};
    std::string error;
    ASSERT_TRUE(host.Load(SOVEL_MODULE, error)) << error;
    const std::pair<int, const char*> names[] = {
        {0, "Wet"},        {14, "Record"},    {46, "T1_Mute"}, {106, "Play_D"},
        {107, "SeamFade"}, {108, "LoopSave"}, {111, ""},       {138, "Panic"}};
    for (const auto& [index, name] : names)
    {
        EXPECT_EQ(host.ParameterName(index), name) << "parameter " << index;
    }
    EXPECT_EQ(host.FindParameter("t1_level"), 70);
}

struct LoopCase
{
    const char* name;
    const char* script;
    bool doublePrecision;
    double windowStart; // seconds; the input is silent from 1.5 s on
    double windowEnd;
    bool expectSound;
};

// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const LoopCase& loopCase, std::ostream* out)
{
    *out << loopCase.name;
}

class SovelLoop : public ::testing::TestWithParam<LoopCase>
{
};

// A one-second take of a sine is recorded; once the input falls silent only the loop can sound.
TEST_P(SovelLoop, PlaysWhatWasRecorded)
{
    const LoopCase& c = GetParam();
    PluginHost host{HostIdentity{}};
    std::string error;
    ASSERT_TRUE(host.Load(SOVEL_MODULE, error)) << error;
    PerformanceScript script;
    ASSERT_TRUE(script.Parse(c.script)) << script.ErrorText();
    ScriptPlayer player;
    ASSERT_TRUE(player.Prepare(script.Events(), host, kRate, error)) << error;
    BlockRenderer renderer(host, player);
    ASSERT_TRUE(renderer.Prepare(RenderSettings{kBlock, c.doublePrecision, 2, 2}, kRate, error))
        << error;
    AudioBuffer input;
    // A 3.5-second signal of which only the first 1.5 seconds sound.
    ASSERT_TRUE(TestSignal::Generate("burst:1.5", kRate, 3.5, 2, input, error)) << error;
    AudioBuffer output;
    renderer.Render(input, input.Frames(), output, false);
    // The output has already been copied out, so the module is closed before the windows are
    // measured.
    host.Unload();

    // For the 2.0 to 3.0 s window: first = 2.0 x 44100 = 88200 and count = 1.0 x 44100 = 44100
    // samples.
    const auto first = static_cast<int64_t>(c.windowStart * kRate);
    const auto count = static_cast<int64_t>((c.windowEnd - c.windowStart) * kRate);
    for (int channel = 0; channel < 2; ++channel)
    {
        LevelMeter window;
        window.Add(output.channels[static_cast<size_t>(channel)].data() + first, count);
        if (c.expectSound)
        {
            EXPECT_GT(window.Rms(), 0.1) << "channel " << channel;
        }
        else
        {
            EXPECT_LT(window.Peak(), 1e-3) << "channel " << channel;
        }
    }
}

// Recording from 0.25 to 1.25 s gives the one-second take, and both events fall before the input
// goes silent at 1.5 s.
constexpr const char* kTake = "0.25 set Record 1\n1.25 set Record 0\n";

// The silent cases measure from 2.5 s, half a second after the Undo or mute at 2 s, to the end of
// the input at 3.5 s; the last argument names each instance by its name field.
INSTANTIATE_TEST_SUITE_P(
    Takes, SovelLoop,
    ::testing::Values(LoopCase{"SinglePrecision", kTake, false, 2.0, 3.0, true},
                      LoopCase{"DoublePrecision", kTake, true, 2.0, 3.0, true},
                      LoopCase{"UndoneTakeIsSilent",
                               "0.25 set Record 1\n1.25 set Record 0\n2 set Undo 1\n", false, 2.5,
                               3.5, false},
                      LoopCase{"MutedTrackIsSilent",
                               "0.25 set Record 1\n1.25 set Record 0\n2 set T1_Mute 1\n", false,
                               2.5, 3.5, false}),
    [](const ::testing::TestParamInfo<LoopCase>& paramInfo) { return paramInfo.param.name; });
} // namespace
