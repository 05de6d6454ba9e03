/*
 * Tests the plug-in base class through its public surface. The first group builds a bare IPlugBase
 * with MakeBase to check channel-string parsing, I/O legality, versions, host detection,
 * connections, block size and the default pass-through. The remaining tests use TestPlug, whose
 * four constructed host parameters are stored in state chunks as one 8-byte double each, in index
 * order; ChunkOf builds such chunks. TestHost is declared before TestPlug in each test, so it is
 * constructed first and destroyed last.
 */
#include "plugin/IPlugBase.h"
#include "tests/plugin/FakeSurface.h"
#include "tests/support/TestPlug.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace
{
using enum TestPlug::Param;

// Every constructor argument is fixed except the channel string and the preset count, so tests
// differ only in I/O layout; the 0x10203 version is the one VersionNumberAndIdentity reads back.
IPlugBase MakeBase(const char* channelIO, int presets = 6)
{
    return IPlugBase(4, channelIO, presets, "Effect", "Product", "Vendor", 0x10203, 1, 2, 0, true,
                     false, false);
}

// Writes each value as a double in order, which is the layout UnserializeParams reads: four values
// make a 32-byte chunk.
IStateChunk ChunkOf(const std::vector<double>& values)
{
    IStateChunk chunk;
    for (double value : values)
    {
        chunk.PutDouble(value);
    }
    return chunk;
}
} // namespace

// Each space-separated token is one pair, and the input and output counts are the largest on each
// side over all pairs. For example, "0-2 1-1" gives 1 input and 2 outputs, taken from different
// pairs. Empty, null and malformed strings still count as one 0-0 pair.
TEST(IPlugBase, ChannelStringGivesPairsAndChannelCounts)
{
    const struct
    {
        const char* mChannelIO;
        int mPairs;
        int mInputs;
        int mOutputs;
    } cases[] = {
        {"1-1 2-2 2-4 2-6 2-8", 5, 2, 8},
        {"2-2", 1, 2, 2},
        {"0-2 1-1", 2, 1, 2},
        {"junk", 1, 0, 0}, // a malformed pair reads as 0-0
        {"", 1, 0, 0},
        {nullptr, 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        IPlugBase plug(4, c.mChannelIO, 1, "", "", "", 0, 0, 0, 0, false, false, false);
        const char* label = c.mChannelIO ? c.mChannelIO : "(null)";
        EXPECT_EQ(plug.NChannelPairs(), c.mPairs) << label;
        EXPECT_EQ(plug.NInChannels(), c.mInputs) << label;
        EXPECT_EQ(plug.NOutChannels(), c.mOutputs) << label;
    }
}

// A negative count matches any pair. (1, -1) matches 1-1 and (-1, 8) matches 2-8. No pair has 3
// inputs and none is 2-3, so those two are rejected.
TEST(IPlugBase, LegalIOMatchesPairsWithNegativeAsAny)
{
    IPlugBase plug = MakeBase("1-1 2-2 2-4 2-6 2-8");
    EXPECT_TRUE(plug.LegalIO(1, -1));
    EXPECT_FALSE(plug.LegalIO(2, 3));
    EXPECT_TRUE(plug.LegalIO(-1, 8));
    EXPECT_TRUE(plug.LegalIO(2, 6));
    EXPECT_FALSE(plug.LegalIO(3, -1));
}

TEST(IPlugBase, VersionNumberAndIdentity)
{
    IPlugBase plug = MakeBase("2-2");
    // With true, the hex digits of 0x10203 are read as 1, 02, 03 and give decimal 10203; with
    // false the raw value comes back. Before any setup, the sample rate is 44100, the block size
    // is 0 and no host is detected.
    EXPECT_EQ(plug.VersionNumber(true), 10203);
    EXPECT_EQ(plug.VersionNumber(false), 0x10203);
    EXPECT_STREQ(plug.EffectName(), "Effect");
    EXPECT_EQ(plug.GetSampleRate(), 44100.0);
    EXPECT_EQ(plug.GetBlockSize(), 0);
    EXPECT_EQ(plug.HostId(), IPlugBase::kHostNotDetected);
}

// Matching ignores case and finds a name inside a longer string. "cubase and reaper" gives 3
// rather than REAPER's 1, so the cubase entry is checked first. Unknown, empty and null products
// give 0, and the host version is stored as given in every case.
TEST(IPlugBase, HostDetectionTable)
{
    const struct
    {
        const char* mProduct;
        int mId;
    } cases[] = {
        {"REAPER", 1},     {"cubase and reaper", 3},
        {"nuendo", 4},     {"CakeWalk", 5},
        {"fruity", 7},     {"samplitude", 8},
        {"live", 9},       {"melodyne", 12},
        {"vstmanlib", 13}, {"aulab", 14},
        {"forte", 15},     {"chainer", 16},
        {"audition", 17},  {"orion", 18},
        {"SAWSTUDIO", 20}, {"logic", 21},
        {"digital", 22},   {"some other host", 0},
        {"", 0},           {nullptr, 0},
    };
    for (const auto& c : cases)
    {
        IPlugBase plug = MakeBase("2-2");
        plug.SetHost(c.mProduct, 0x20304);
        EXPECT_EQ(plug.HostId(), c.mId) << (c.mProduct ? c.mProduct : "(null)");
        EXPECT_EQ(plug.HostVersion(), 0x20304);
    }
}

// The second argument is a count from the start, clipped to the channels that exist. (6, 100)
// covers outputs 6 and 7 of 8. (-5, 6) ends at 1, so only input 0 is covered. (1, INT_MAX) still
// covers input 1, so adding start and count does not overflow. Indices 8 and -1 read as
// unconnected.
TEST(IPlugBase, ConnectionsStayInRangeAndUnconnectedChannelsReadSilence)
{
    IPlugBase plug = MakeBase("2-8");
    plug.ResizeBlockBuffers(16);
    plug.SetOutputConnections(0, 8, true);
    plug.SetOutputConnections(6, 100, false);
    EXPECT_TRUE(plug.IsOutputConnected(5));
    EXPECT_FALSE(plug.IsOutputConnected(6));
    EXPECT_FALSE(plug.IsOutputConnected(7));
    EXPECT_FALSE(plug.IsOutputConnected(8));
    EXPECT_FALSE(plug.IsOutputConnected(-1));
    plug.SetInputConnections(-5, 6, true);
    EXPECT_TRUE(plug.IsInputConnected(0));
    EXPECT_FALSE(plug.IsInputConnected(1));
    plug.SetInputConnections(1, std::numeric_limits<int>::max(), true);
    EXPECT_TRUE(plug.IsInputConnected(1));
}

// On a 4-8 layout, LimitToStereo disconnects inputs from 2 upward and connects outputs from 2
// upward. Outputs 0 and 1 keep their previous state, which is unconnected here.
TEST(IPlugBase, LimitToStereoAndForceStereoPair)
{
    IPlugBase wide = MakeBase("4-8");
    wide.SetInputConnections(0, 4, true);
    wide.LimitToStereo();
    EXPECT_TRUE(wide.IsInputConnected(1));
    EXPECT_FALSE(wide.IsInputConnected(2));
    EXPECT_TRUE(wide.IsOutputConnected(2));
    EXPECT_TRUE(wide.IsOutputConnected(7));
    EXPECT_FALSE(wide.IsOutputConnected(1)); // only outputs from 2 on are changed

    wide.ForceStereoPair(); // has channels: nothing happens
    EXPECT_EQ(wide.NInChannels(), 4);

    // ForceStereoPair acts only when there are no channels. It turns 0-0 into a legal 2-2 layout
    // with its outputs connected.
    IPlugBase none = MakeBase("0-0");
    none.ResizeBlockBuffers(32);
    none.ForceStereoPair();
    EXPECT_EQ(none.NInChannels(), 2);
    EXPECT_EQ(none.NOutChannels(), 2);
    EXPECT_TRUE(none.LegalIO(2, 2));
    EXPECT_TRUE(none.IsOutputConnected(1));
}

TEST(IPlugBase, BlockSizeIgnoresNonPositiveAndIsCapped)
{
    // A count of 0 or below leaves the previous size of 64 in place, and an oversized request is
    // cut down to kMaxBlockSize.
    IPlugBase plug = MakeBase("2-2");
    plug.ResizeBlockBuffers(64);
    plug.ResizeBlockBuffers(0);
    plug.ResizeBlockBuffers(-3);
    EXPECT_EQ(plug.GetBlockSize(), 64);
    plug.ResizeBlockBuffers(std::numeric_limits<int>::max());
    EXPECT_EQ(plug.GetBlockSize(), IPlugBase::kMaxBlockSize);
}

TEST(IPlugBase, DefaultProcessBlockCopiesInputsAndSilencesTheRest)
{
    IPlugBase plug = MakeBase("2-4");
    double in0[4] = {1, 2, 3, 4};
    double in1[4] = {5, 6, 7, 8};
    double out[4][4];
    // Filling with the 0x7f byte pattern puts a nonzero value in every slot, so any output the
    // call skips would still differ from zero.
    std::memset(out, 0x7f, sizeof(out));
    double* inputs[] = {in0, in1};
    double* outputs[] = {out[0], in1, out[2], out[3]}; // output 1 is input 1's own buffer
    // On a 2-4 layout, output 0 gets a copy of input 0. Output 1 is input 1's own buffer and must
    // come out unchanged. Outputs 2 and 3 are silenced.
    plug.ProcessBlock(inputs, outputs, 4);
    EXPECT_EQ(std::vector<double>(out[0], out[0] + 4), std::vector<double>(in0, in0 + 4));
    EXPECT_EQ(std::vector<double>(in1, in1 + 4), (std::vector<double>{5, 6, 7, 8}));
    EXPECT_EQ(std::vector<double>(out[3], out[3] + 4), std::vector<double>(4, 0.0));
    // A null input array makes every output silent, including output 0, which held a copy of input
    // 0 a moment before.
    plug.ProcessBlock(nullptr, outputs, 4);
    EXPECT_EQ(std::vector<double>(out[0], out[0] + 4), std::vector<double>(4, 0.0));
}

TEST(IPlugBase, SerializeWritesOnlyTheConstructedParameters)
{
    TestHost host;
    TestPlug plug;
    // The appended editor-only parameter lies beyond the constructed four. It is written only when
    // the second argument is true, which gives 5 doubles, or 40 bytes.
    plug.AppendParameter()->DefineDouble("Editor only", 0.5, 0.0, 1.0, 0.1);
    IStateChunk chunk;
    ASSERT_TRUE(plug.SerializeParams(chunk));
    EXPECT_EQ(chunk.Size(), 4 * 8);
    // Little-endian doubles: Gain 5.0 is 0x4014000000000000.
    const uint8_t gainBytes[8] = {0, 0, 0, 0, 0, 0, 0x14, 0x40};
    EXPECT_EQ(std::memcmp(chunk.Data(), gainBytes, 8), 0);

    IStateChunk all;
    plug.SerializeParams(all, true);
    EXPECT_EQ(all.Size(), 5 * 8);
}

TEST(IPlugBase, UnserializeClampsAndDispatchesEveryParameter)
{
    TestHost host;
    TestPlug plug;
    plug.AppendParameter();
    // The four doubles are clamped to each parameter's range: 9.0 becomes 2.0 and -3.0 becomes
    // -1.0. The returned 32 is the read position after four doubles, so the appended fifth
    // parameter is not read. It is still notified, which is why mChanged lists all five indices.
    const int position = plug.UnserializeParams(ChunkOf({7.5, 9.0, 0.0, -3.0}), 0);
    EXPECT_EQ(position, 32);
    EXPECT_EQ(plug.Values(), (std::vector<double>{7.5, 2.0, 0.0, -1.0, 0.0}));
    EXPECT_EQ(plug.mChanged, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(IPlugBase, ShortStateLoadsWhatItHoldsAndLeavesTheRest)
{
    TestHost host;
    TestPlug plug;
    plug.SetValues({1.0, 2.0, 1.0, 0.5});
    // One double plus an int32 makes 12 bytes, and the resize cuts this to 10. That leaves 8 bytes
    // for parameter 0 and only 2 toward parameter 1, so the call returns -1 while still notifying
    // all four parameters.
    IStateChunk chunk = ChunkOf({3.0});
    chunk.PutInt32(0x01020304);
    chunk.Resize(10);
    EXPECT_EQ(plug.UnserializeParams(chunk, 0), -1);
    // Parameter 0 restored; parameter 1, which the chunk does not hold, keeps its value.
    EXPECT_EQ(plug.Values(), (std::vector<double>{3.0, 2.0, 1.0, 0.5}));
    EXPECT_EQ(plug.mChanged.size(), 4u);
}

TEST(IPlugBase, NonFiniteStateValuesAreIgnored)
{
    TestHost host;
    TestPlug plug;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and both infinities are skipped, so parameters 0 to 2 keep their defaults of 5.0, 0.0
    // and 0.0, while the finite 0.2 is loaded.
    plug.UnserializeParams(ChunkOf({nan, inf, -inf, 0.2}), 0);
    EXPECT_EQ(plug.Values(), (std::vector<double>{5.0, 0.0, 0.0, 0.2}));
}

TEST(IPlugBase, AppendValuesReadsIntegersForDiscreteKinds)
{
    TestHost host;
    TestPlug plug;
    // Each parameter gets an 8-byte slot. Parameters 1 and 2 are discrete kinds, so only their
    // first 4 bytes hold an int32, which AppendValues converts to a double: mode 2 loads as 2.0. A
    // null source is refused.
    uint8_t slots[4][8] = {};
    const double gain = 2.5;
    const int32_t mode = 2;
    const int32_t sync = 1;
    const double pan = -0.5;
    std::memcpy(slots[0], &gain, 8);
    std::memcpy(slots[1], &mode, 4);
    std::memcpy(slots[2], &sync, 4);
    std::memcpy(slots[3], &pan, 8);
    IStateChunk chunk;
    ASSERT_TRUE(plug.AppendValues(chunk, slots, 4));
    plug.UnserializeParams(chunk, 0);
    EXPECT_EQ(plug.Values(), (std::vector<double>{2.5, 2.0, 1.0, -0.5}));
    EXPECT_FALSE(plug.AppendValues(chunk, nullptr, 4));
}

TEST(IPlugBase, PresetsAreNamedAndLoaded)
{
    TestHost host;
    TestPlug plug(TestPlugOptions{.mPresets = 4});
    // Unnamed presets are labelled by their 1-based number. Indices out of range give an empty
    // name.
    EXPECT_STREQ(plug.PresetName(0), "- 1 -");
    EXPECT_STREQ(plug.PresetName(3), "- 4 -");
    EXPECT_STREQ(plug.PresetName(4), "");
    EXPECT_STREQ(plug.PresetName(-1), "");

    // Never-used presets capture the current values and get the next user preset number.
    ASSERT_TRUE(plug.LoadPreset(1));
    plug.SetValues({1.0});
    ASSERT_TRUE(plug.LoadPreset(3));
    plug.SetValues({2.0});
    ASSERT_TRUE(plug.LoadPreset(2));
    // User numbers follow the order of first load, not the index. Presets 1, 3 and 2 were loaded
    // in that order, so they become user presets 1, 2 and 3.
    EXPECT_STREQ(plug.PresetName(1), "user preset 1");
    EXPECT_STREQ(plug.PresetName(3), "user preset 2");
    EXPECT_STREQ(plug.PresetName(2), "user preset 3");
    EXPECT_EQ(plug.CurrentPreset(), 2);

    // Loading a used preset restores what it captured.
    plug.mChanged.clear();
    ASSERT_TRUE(plug.LoadPreset(3));
    // Preset 3 captured the 1.0 set just before its first load. Restoring it notifies all four
    // parameters.
    EXPECT_EQ(plug.Values()[0], 1.0);
    EXPECT_EQ(plug.mChanged.size(), 4u);

    EXPECT_FALSE(plug.LoadPreset(4));
    EXPECT_FALSE(plug.LoadPreset(-1));
    // Failed loads leave the current preset where it was.
    EXPECT_EQ(plug.CurrentPreset(), 3);
}

TEST(IPlugBase, StoreCurrentPresetSavesValuesAndRenames)
{
    TestHost host;
    TestPlug plug;
    plug.LoadPreset(0);
    plug.SetValues({9.0});
    plug.StoreCurrentPreset("Big");
    EXPECT_STREQ(plug.PresetName(0), "Big");
    // An empty name keeps the previous name, but the values are still stored.
    plug.StoreCurrentPreset("");
    EXPECT_STREQ(plug.PresetName(0), "Big");
    plug.SetValues({1.0});
    plug.LoadPreset(0);
    EXPECT_EQ(plug.Values()[0], 9.0);
}

TEST(IPlugBase, EnsureDefaultPresetOnlyWhenThereAreNone)
{
    TestHost host;
    TestPlug none(TestPlugOptions{.mPresets = 0});
    // With no presets, one named "Default" is created and captures the current values, including
    // gain 5.0. Loading it after setting 3.0 brings 5.0 back. A plug-in that already has presets
    // keeps them unchanged.
    none.EnsureDefaultPreset();
    ASSERT_EQ(none.NPresets(), 1);
    EXPECT_STREQ(none.PresetName(0), "Default");
    none.SetValues({3.0});
    ASSERT_TRUE(none.LoadPreset(0));
    EXPECT_EQ(none.Values()[0], 5.0);

    TestPlug six(TestPlugOptions{.mPresets = 6});
    six.EnsureDefaultPreset();
    EXPECT_EQ(six.NPresets(), 6);
    EXPECT_STREQ(six.PresetName(0), "- 1 -");
}

TEST(IPlugBase, SetParameterFromGuiReportsOnlyHostParameters)
{
    TestHost host;
    TestPlug plug;
    plug.AppendParameter()->DefineBool("Editor switch", false);
    // The GUI passes normalized values: 0.25 becomes a gain of 2.5. Of all these calls, only this
    // one is automated to the host, carrying the normalized 0.25 as a float. Index 4 changes and
    // is notified but is not a host parameter. Index 5 and the NaN are ignored. Edit brackets for
    // index 4 and index -1 never reach the host; only kMode's pair does.
    plug.SetParameterFromGUI(kGain, 0.25);
    plug.SetParameterFromGUI(4, 1.0);
    plug.SetParameterFromGUI(5, 1.0); // out of range
    plug.SetParameterFromGUI(kPan, std::numeric_limits<double>::quiet_NaN());
    plug.BeginParameterEdit(4);
    plug.EndParameterEdit(4);
    plug.InformHostOfParameterChange(-1, 0.5);
    plug.BeginParameterEdit(kMode);
    plug.EndParameterEdit(kMode);

    EXPECT_EQ(plug.GetParam(kGain)->Value(), 2.5);
    EXPECT_EQ(plug.GetParam(4)->Value(), 1.0);
    EXPECT_EQ(plug.GetParam(kPan)->Value(), 0.0);
    EXPECT_EQ(plug.mChanged, (std::vector<int>{kGain, 4}));
    const auto automated = host.CallsOf(audioMasterAutomate);
    ASSERT_EQ(automated.size(), 1u);
    EXPECT_EQ(automated[0].mIndex, kGain);
    EXPECT_EQ(automated[0].mOpt, 0.25f);
    ASSERT_EQ(host.Count(audioMasterBeginEdit), 1);
    EXPECT_EQ(host.CallsOf(audioMasterBeginEdit)[0].mIndex, kMode);
    EXPECT_EQ(host.Count(audioMasterEndEdit), 1);
}

TEST(IPlugBase, SetGraphicsPushesNormalizedValuesAndOwnsTheSurface)
{
    TestHost host;
    SurfaceRecord record;
    {
        TestPlug plug;
        // A null surface leaves the editor flag clear.
        plug.SetGraphics(nullptr);
        EXPECT_EQ(plug.GetAEffect()->flags & effFlagsHasEditor, 0);
        // Attaching a surface pushes all four values in normalized form (gain 5.0 arrives as 0.5),
        // prepares one draw, sets the editor flag and takes the editor rectangle from the surface.
        // PushParametersToGui pushes plain values instead.
        plug.SetGraphics(new FakeSurface(record));
        ASSERT_EQ(record.mPushes.size(), 4u);
        EXPECT_EQ(record.mPushes[0].mValue, 0.5);
        EXPECT_TRUE(record.mPushes[0].mNormalized);
        EXPECT_EQ(record.mPrepDraws, 1);
        EXPECT_NE(plug.GetAEffect()->flags & effFlagsHasEditor, 0);
        EXPECT_EQ(plug.EditorRect().bottom, 650);
        EXPECT_EQ(plug.EditorRect().right, 720);

        record.mPushes.clear();
        plug.PushParametersToGui();
        ASSERT_EQ(record.mPushes.size(), 4u);
        EXPECT_EQ(record.mPushes[0].mValue, 5.0);
        EXPECT_FALSE(record.mPushes[0].mNormalized);
    }
    // record is declared outside the block, so it outlives the plug and shows that destroying the
    // plug deleted the surface it was given.
    EXPECT_TRUE(record.mDeleted);
}
