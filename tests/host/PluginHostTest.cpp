// The host against the probe plug-in, which logs every call it gets and what the host
// answered. Each test reads the log after the host has closed the plug-in.
#include "PluginHost.h"
#include "BlockRenderer.h"
#include "PerformanceScript.h"
#include "ScriptPlayer.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{
// Sample rate for the script player, the renderer and the input buffer; the probe logs it back as
// "rate 48000" and in every time record.
constexpr double kRate = 48000.0;
// With 256-frame blocks, a 300-frame render is one full block and a 44-frame remainder, which is
// why the lifecycle test expects "process 256" and then "process 44".
constexpr int kBlock = 256;

// Fixture that loads the probe through the host and also holds its own handle on the same library,
// so the probe's log survives mHost.Unload and LogLines can still read it.
class ProbeHost : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(mHost.Load(SOVEL_HOST_PROBE, error)) << error;
        // Our own reference keeps the library (and its log) alive after the host unloads it.
        mLibrary = dlopen(SOVEL_HOST_PROBE, RTLD_NOW | RTLD_NOLOAD);
        // RTLD_NOLOAD only returns a handle to a library that is already mapped, so null here
        // means the host did not load the probe from this path.
        ASSERT_NE(mLibrary, nullptr);
        // The cast matches the probe's exported C function, which returns its whole log as one
        // string.
        mProbeLog = reinterpret_cast<const char* (*)()>(dlsym(mLibrary, "ProbeLog"));
        ASSERT_NE(mProbeLog, nullptr);
    }

    // The host unloads first so it finishes closing the plug-in; the fixture's own reference is
    // dropped afterwards, and only if SetUp got that far.
    void TearDown() override
    {
        mHost.Unload();
        if (mLibrary)
        {
            dlclose(mLibrary);
        }
    }

    // Renders `frames` of a constant 0.5 input with the given script.
    AudioBuffer Render(const std::string& scriptText, RenderSettings settings, int64_t frames)
    {
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void; a failed step is recorded and the render still runs.
        PerformanceScript script;
        EXPECT_TRUE(script.Parse(scriptText)) << script.ErrorText();
        ScriptPlayer player;
        std::string error;
        EXPECT_TRUE(player.Prepare(script.Events(), mHost, kRate, error)) << error;
        BlockRenderer renderer(mHost, player);
        EXPECT_TRUE(renderer.Prepare(settings, kRate, error)) << error;
        // The input always has two channels whatever the settings ask for, and each is filled with
        // 0.5, so an output of 0.5 shows a net gain of one.
        AudioBuffer input(2, frames, kRate);
        for (std::vector<double>& channel : input.channels)
        {
            channel.assign(static_cast<size_t>(frames), 0.5);
        }
        AudioBuffer output;
        renderer.Render(input, frames, output, false);
        // The renderer is local and goes away on return, so its warnings are copied out for tests
        // that check them afterwards, such as the chunk test.
        mWarnings = renderer.Warnings();
        return output;
    }

    // Unloading first makes the stop, mains-off and close calls land in the log before it is read;
    // calling this ends the plug-in session, so later checks go to the host's recorder.
    std::vector<std::string> LogLines()
    {
        mHost.Unload();
        std::vector<std::string> lines;
        // The log is split on newlines, one entry for each Log call in the probe.
        std::istringstream log(mProbeLog());
        for (std::string line; std::getline(log, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }

    // The probe logs this identity back as "product=TestHost" and "vendor_version=1234".
    PluginHost mHost{HostIdentity{"TestHost", "Tester", 1234}};
    void* mLibrary = nullptr;
    const char* (*mProbeLog)() = nullptr;
    std::vector<std::string> mWarnings;
};

TEST_F(ProbeHost, DrivesTheLifecycleInHostOrderAndAnswersTheCallbacks)
{
    // The log's "precision 1" and "arrangement 2/1 4/-2" show that the second field picks double
    // precision and the last two pick two inputs and four outputs.
    const AudioBuffer output = Render("", RenderSettings{kBlock, true, 2, 4}, 300);

    ASSERT_EQ(output.ChannelCount(), 4);
    ASSERT_EQ(output.Frames(), 300);
    // The probe multiplies by 2 x Gain, and Gain starts at 0.5: 0.5 x 2 x 0.5 = 0.5.
    EXPECT_EQ(output.channels[0], std::vector<double>(300, 0.5)) << "gain 0.5 x 2 is unity";
    EXPECT_EQ(output.channels[3], std::vector<double>(300, 0.25)) << "the second bus";

    const std::vector<std::string> expected = {
        "entry version=2400 product=TestHost",
        "open version=2400 product=TestHost vendor_version=1234",
        "rate 48000",
        "block 256",
        "arrangement 2/1 4/-2",
        "precision 1",
        "mains 1",
        "start",
        "time pos=0 rate=48000 tempo=120 playing=1 changed=0",
        "process 256 gain=0.500",
        "time pos=256 rate=48000 tempo=120 playing=1 changed=0",
        "process 44 gain=0.500",
        "stop",
        "mains 0",
        "close",
    };
    EXPECT_EQ(LogLines(), expected);
    // The single record comes from the probe's audioMasterAutomate call during effOpen, which
    // reports index 2 with 0.75.
    const std::vector<AutomationRecord> automation = mHost.Recorder().Automation();
    ASSERT_EQ(automation.size(), 1u);
    EXPECT_EQ(automation[0].index, 2);
    EXPECT_FLOAT_EQ(automation[0].value, 0.75f);
}

TEST_F(ProbeHost, AppliesScriptEventsBeforeTheirBlockWithMidiOffsets)
{
    // Blocks start at 0, 256, 512, 768, 1024.
    const AudioBuffer output = Render("0.001 set gain 0.25\n"     // sample 48, block 0
                                      "300smp set ECHO LEVEL 1\n" // block 1
                                      "700smp midi 0x80 60 0\n"   // block 2, after the next
                                      "600smp midi 0x90 60 100\n" // block 2, delta 88
                                      "800smp transport stop\n",  // block 3
                                      RenderSettings{kBlock, false, -1, -1}, 1100);
    EXPECT_FLOAT_EQ(static_cast<float>(output.channels[0][0]), 0.25f) << "applied before block 0";

    const std::vector<std::string> log = LogLines();
    // Returns the index of the first matching line, or log.size() when the line is absent, so
    // EXPECT_NE against log.size() means the line occurs.
    auto at = [&](const std::string& line)
    { return std::find(log.begin(), log.end(), line) - log.begin(); };
    const auto firstProcess = at("process 256 gain=0.250");
    EXPECT_LT(at("set 0 0.250"), firstProcess);
    // "ECHO LEVEL" resolves to index 2 ("Echo Level"), and at sample 300 it must reach the plug-in
    // after block 0's process and before block 1's time query.
    EXPECT_LT(at("set 2 1.000"), at("time pos=256 rate=48000 tempo=120 playing=1 changed=0"));
    EXPECT_GT(at("set 2 1.000"), firstProcess);
    EXPECT_EQ(at("midi delta=188 80 3c 00"), at("midi delta=88 90 3c 64") + 1) << "time order";
    // MIDI events are dispatched before the block's process call, so the note-off must come no
    // later than block 2's process line, which directly follows that block's time record.
    EXPECT_LT(at("midi delta=188 80 3c 00"),
              at("time pos=512 rate=48000 tempo=120 playing=1 changed=0") + 2);
    // Sample 800 falls in block 3 (768 to 1023).
    EXPECT_NE(at("time pos=768 rate=48000 tempo=120 playing=0 changed=1"), log.size())
        << "the stop shows in the block it falls in, flagged as a change";
    // Block 4 starts at 1024 and exists because 1100 frames are rendered; its time record still
    // reads 768.
    EXPECT_NE(at("time pos=768 rate=48000 tempo=120 playing=0 changed=0"), log.size())
        << "the stopped transport holds its position";

    // The probe echoes the events it receives; the recorder stores each at its block start plus
    // delta, so 512 + 88 = 600 and 512 + 188 = 700.
    const std::vector<MidiRecord> midi = mHost.Recorder().Midi();
    ASSERT_EQ(midi.size(), 2u) << "the plug-in's MIDI output is captured";
    EXPECT_EQ(midi[0].samplePosition, 600);
    EXPECT_EQ(midi[0].bytes, (std::vector<uint8_t>{0x90, 60, 100}));
    EXPECT_EQ(midi[1].samplePosition, 700);
}

TEST_F(ProbeHost, ChunksSaveAndLoadThroughFiles)
{
    const std::string file = std::string(SOVEL_HOST_TEST_DIR) + "/probe-chunk.bin";
    // The save and the Gain set both fall at time 0; the expected "chunk gain=0.500" relies on the
    // save running first, so the load at 300 restores the default 0.5.
    Render("0 chunk save " + file + "\n0 set Gain 0.1\n300smp chunk load " + file + "\n" +
               "600smp chunk load /nonexistent/chunk.bin\n",
           RenderSettings{kBlock, false, -1, -1}, 700);
    const std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "chunk gain=0.500"), log.end());
    ASSERT_EQ(mWarnings.size(), 1u) << "a missing chunk file warns and the render goes on";
    // The fourth script line is the load from the missing file.
    EXPECT_NE(mWarnings[0].find("line 4"), std::string::npos);
}

TEST_F(ProbeHost, GivesNoTimeRecordWhenSwitchedOff)
{
    // With time info off, the host answers audioMasterGetTime with null, which the probe logs as
    // "time none".
    mHost.Transport().SetProvidesTimeInfo(false);
    Render("", RenderSettings{kBlock, false, -1, -1}, 10);
    const std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "time none"), log.end());
}

TEST_F(ProbeHost, RejectsScriptsNamingUnknownParameters)
{
    const struct
    {
        const char* script;
        const char* expected;
    } cases[] = {{"1 set Volume 0.5\n", "line 1"}, {"\n2 set 3 0.5\n", "line 2"}};
    for (const auto& c : cases)
    {
        PerformanceScript script;
        // Both scripts parse; they only fail when the player resolves them against the loaded
        // plug-in.
        ASSERT_TRUE(script.Parse(c.script));
        ScriptPlayer player;
        std::string error;
        EXPECT_FALSE(player.Prepare(script.Events(), mHost, kRate, error)) << c.script;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    EXPECT_EQ(mHost.FindParameter("echo level"), 2) << "names match case-insensitively";
}

TEST(PluginHost, ReportsLibrariesItCannotUse)
{
    // A default identity is enough here, because the load fails before any plug-in call;
    // afterwards the host has no effect.
    PluginHost host{HostIdentity{}};
    std::string error;
    EXPECT_FALSE(host.Load("/nonexistent/plugin.so", error));
    EXPECT_NE(error.find("cannot load"), std::string::npos);
    EXPECT_EQ(host.Effect(), nullptr);
}
} // namespace
