/*
 * Drives a small test plug-in through the VST 2 dispatcher, the effect record's parameter
 * callbacks and its editor hooks. It checks what each opcode answers and what it leaves in the
 * caller's buffers. Each test gets a fresh fixture holding a test host, a surface record and the
 * plug-in. Tests that need other options build a second TestPlug locally. Editor tests hand the
 * plug-in a FakeSurface whose calls are written into the fixture's record.
 */
#include "tests/plugin/FakeSurface.h"
#include "tests/support/TestPlug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
using enum TestPlug::Param;

class VstOpcodes : public ::testing::Test
{
  protected:
    // Fills all 256 bytes with '#' before dispatching, so a result of 256 '#' means the opcode
    // wrote nothing. strnlen caps the read at the buffer size when no terminator was written.
    std::string TextOf(int32_t opcode, int32_t index = 0)
    {
        char text[256];
        std::memset(text, '#', sizeof(text));
        mPlug.Dispatch(opcode, index, 0, text);
        return std::string(text, strnlen(text, sizeof(text)));
    }

    // Members are built in this order and destroyed in reverse, so the plug-in goes first and the
    // record and host outlive it.
    TestHost mHost;
    SurfaceRecord mRecord; // outlives the surface that mPlug owns
    TestPlug mPlug;
};
} // namespace

// The counts follow the TestPlugOptions defaults: three presets, four parameters, and the widest
// pair of the default layout "1-1 2-2 2-4 2-6 2-8", which is 2 in and 8 out.
TEST_F(VstOpcodes, EffectRecordDescribesThePlugin)
{
    const AEffect& effect = *mPlug.GetAEffect();
    EXPECT_EQ(effect.magic, kEffectMagic);
    EXPECT_EQ(effect.numPrograms, 3);
    EXPECT_EQ(effect.numParams, 4);
    EXPECT_EQ(effect.numInputs, 2);
    EXPECT_EQ(effect.numOutputs, 8);
    EXPECT_EQ(effect.flags, effFlagsCanReplacing | effFlagsCanDoubleReplacing | effFlagsCanMono);
    EXPECT_EQ(effect.uniqueID, FourCharCode("tEst"));
    EXPECT_EQ(effect.uniqueID, 0x74457374);
    EXPECT_EQ(effect.version, 10203);
    EXPECT_EQ(effect.ioRatio, 1.0f);
    EXPECT_EQ(effect.object, &mPlug);
    EXPECT_EQ(mPlug.GetBlockSize(), IPlugVST::kDefaultBlockSize);
    // Index 7 is the eighth output, which the default layout reaches, so it counts as connected
    // before any arrangement is set.
    EXPECT_TRUE(mPlug.IsOutputConnected(7));

    // With no inputs and with chunks and instrument turned on, the flags drop the mono bit and
    // gain the chunk and synth bits, and the category becomes synth.
    TestPlug instrument(
        TestPlugOptions{.mChannelIO = "0-2", .mDoesChunks = true, .mIsInstrument = true});
    EXPECT_EQ(instrument.GetAEffect()->flags, effFlagsCanReplacing | effFlagsCanDoubleReplacing |
                                                  effFlagsProgramChunks | effFlagsIsSynth);
    EXPECT_EQ(instrument.Dispatch(effGetPlugCategory), kPlugCategSynth);
}

// These opcodes answer the same value whatever their arguments. An unknown opcode such as 9999
// answers zero, and so do the editor opcodes when no surface is attached.
TEST_F(VstOpcodes, PlainAnswers)
{
    const struct
    {
        int32_t mOpcode;
        intptr_t mExpected;
    } cases[] = {
        {effIdentify, 0x4E764566},
        {effGetVstVersion, 2400},
        {effGetPlugCategory, kPlugCategEffect},
        {effCanBeAutomated, 1},
        {effProcessVarIo, 0},
        {effGetTailSize, 0},
        {effIdle, 0},
        {effEditIdle, 0},
        {effGetVendorVersion, 0},
        {effGetProgram, 0},
        {effEditGetRect, 0},
        {effEditOpen, 0},
        {effEditClose, 0},
        {9999, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(mPlug.Dispatch(c.mOpcode), c.mExpected) << "opcode " << c.mOpcode;
    }
}

TEST_F(VstOpcodes, NamesAreBoundedToTheirHostBuffers)
{
    EXPECT_EQ(TextOf(effGetEffectName), "Test Effect");
    EXPECT_EQ(TextOf(effGetVendorString), "Test Vendor");
    EXPECT_EQ(TextOf(effGetProductString), "Test Product");
    EXPECT_EQ(TextOf(effGetProgramName), "- 1 -");
    EXPECT_EQ(TextOf(effGetParamName, kGain), "Gain");
    EXPECT_EQ(TextOf(effGetParamLabel, kGain), "dB");
    EXPECT_EQ(TextOf(effGetParamDisplay, kGain), "5.0");
    EXPECT_EQ(TextOf(effGetParamDisplay, kMode), "Slow");
    EXPECT_EQ(TextOf(effGetParamName, 4), std::string(256, '#')); // out of range: untouched
    // With no buffer, the name opcodes answer zero.
    EXPECT_EQ(mPlug.Dispatch(effGetEffectName), 0);
    EXPECT_EQ(mPlug.Dispatch(effGetParamName, kGain), 0); // null buffer

    // A 200-character name is cut to kVstMaxProgNameLen - 1 characters, leaving room for the
    // terminator. This holds both for the current program and when read by index.
    const std::string longName(200, 'n');
    mPlug.Dispatch(effSetProgramName, 0, 0, const_cast<char*>(longName.c_str()));
    EXPECT_EQ(TextOf(effGetProgramName), longName.substr(0, kVstMaxProgNameLen - 1));
    EXPECT_EQ(TextOf(effGetProgramNameIndexed, 0), longName.substr(0, kVstMaxProgNameLen - 1));

    TestPlug longNames;
    // A 40-character parameter name comes back as 31 characters even though the buffer holds 64,
    // so the cut follows the name limit and not the host's buffer.
    longNames.GetParam(kGain)->DefineDouble(std::string(40, 'g').c_str(), 0, 0, 1, 0.1);
    char text[64];
    std::memset(text, '#', sizeof(text));
    longNames.Dispatch(effGetParamName, kGain, 0, text);
    EXPECT_EQ(std::string(text), std::string(31, 'g'));
}

TEST_F(VstOpcodes, ProgramNamesByIndex)
{
    char text[kVstMaxProgNameLen];
    // Index 2 is the third preset, named "- 3 -".
    EXPECT_EQ(mPlug.Dispatch(effGetProgramNameIndexed, 2, 0, text), 1);
    EXPECT_STREQ(text, "- 3 -");
    // Index 3 is past the three presets. It answers zero but still writes an empty string into the
    // uninitialised buffer.
    EXPECT_EQ(mPlug.Dispatch(effGetProgramNameIndexed, 3, 0, text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(mPlug.Dispatch(effGetProgramNameIndexed, 0, 0, nullptr), 0);
}

TEST_F(VstOpcodes, SetProgramStoresTheCurrentOneFirst)
{
    // The current preset is 0 here. Switching to 2 stores gain 1 into preset 0, and preset 2 then
    // reports the name "user preset 1".
    mPlug.SetValues({1.0});
    mPlug.Dispatch(effSetProgram, 0, 2);
    EXPECT_EQ(mPlug.Dispatch(effGetProgram), 2);
    EXPECT_STREQ(mPlug.PresetName(2), "user preset 1");
    mPlug.SetValues({7.0});
    mPlug.Dispatch(effSetProgram, 0, 0); // leaving preset 2 stores 7 into it
    mPlug.SetValues({3.0});
    mPlug.Dispatch(effSetProgram, 0, 2);
    EXPECT_EQ(mPlug.GetParam(kGain)->Value(), 7.0);
    mPlug.Dispatch(effSetProgram, 0, 0); // leaving preset 0 stored 3 into it
    EXPECT_EQ(mPlug.GetParam(kGain)->Value(), 3.0);
    // A preset number past the last one is ignored, so preset 0 stays current.
    mPlug.Dispatch(effSetProgram, 0, 99);
    EXPECT_EQ(mPlug.Dispatch(effGetProgram), 0);
}

// Matching is case-sensitive, so "ReceiveVstEvents" is refused. The event and MIDI strings follow
// mDoesMidi, while time info is accepted by both plug-ins.
TEST_F(VstOpcodes, CanDo)
{
    TestPlug noMidi(TestPlugOptions{.mDoesMidi = false});
    const struct
    {
        const char* mText;
        intptr_t mWithMidi;
        intptr_t mWithoutMidi;
    } cases[] = {
        {"receiveVstTimeInfo", 1, 1},
        {"sendVstEvents", 1, 0},
        {"sendVstMidiEvent", 1, 0},
        {"receiveVstEvents", 1, 0},
        {"receiveVstMidiEvent", 1, 0},
        {"ReceiveVstEvents", 0, 0},
        {"bypass", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(mPlug.Dispatch(effCanDo, 0, 0, const_cast<char*>(c.mText)), c.mWithMidi)
            << c.mText;
        EXPECT_EQ(noMidi.Dispatch(effCanDo, 0, 0, const_cast<char*>(c.mText)), c.mWithoutMidi)
            << c.mText;
    }
    // A null text pointer answers zero.
    EXPECT_EQ(mPlug.Dispatch(effCanDo), 0);
    EXPECT_EQ(mPlug.HostExtensions(), 0);
    // Both host-extension queries answer the same value. Each sets its own bit in HostExtensions:
    // 1 after the first query, 3 after both.
    EXPECT_EQ(mPlug.Dispatch(effCanDo, 0, 0, const_cast<char*>("hasCockosExtensions")),
              static_cast<intptr_t>(0xBEEF0000u));
    EXPECT_EQ(mPlug.HostExtensions(), 1);
    EXPECT_EQ(mPlug.Dispatch(effCanDo, 0, 0, const_cast<char*>("hasCockosViewAsConfig")),
              static_cast<intptr_t>(0xBEEF0000u));
    EXPECT_EQ(mPlug.HostExtensions(), 3);
}

// Outputs come in stereo pairs: even indexes carry the stereo flag, and odd ones are only active.
// Labels count from 1. Indexes past the channel count, or negative ones, answer zero and leave the
// zeroed struct unchanged.
TEST_F(VstOpcodes, PinProperties)
{
    const struct
    {
        int32_t mOpcode;
        int32_t mIndex;
        intptr_t mAnswer;
        int32_t mFlags;
        const char* mLabel;
    } cases[] = {
        {effGetInputProperties, 0, 1, kVstPinIsActive | kVstPinIsStereo, "Input 1"},
        {effGetInputProperties, 1, 1, kVstPinIsActive, "Input 2"},
        {effGetInputProperties, 2, 0, 0, ""},
        {effGetInputProperties, -1, 0, 0, ""},
        {effGetOutputProperties, 0, 1, kVstPinIsActive | kVstPinIsStereo, "Output 1"},
        {effGetOutputProperties, 5, 1, kVstPinIsActive, "Output 6"},
        {effGetOutputProperties, 6, 1, kVstPinIsActive | kVstPinIsStereo, "Output 7"},
        {effGetOutputProperties, 7, 1, kVstPinIsActive, "Output 8"},
        {effGetOutputProperties, 8, 0, 0, ""},
    };
    for (const auto& c : cases)
    {
        VstPinProperties pin = {};
        EXPECT_EQ(mPlug.Dispatch(c.mOpcode, c.mIndex, 0, &pin), c.mAnswer) << c.mLabel << c.mIndex;
        EXPECT_EQ(pin.flags, c.mFlags) << c.mLabel;
        EXPECT_STREQ(pin.label, c.mLabel);
    }
    EXPECT_EQ(mPlug.Dispatch(effGetInputProperties, 0, 0, nullptr), 0);
}

TEST_F(VstOpcodes, VendorSpecificFormatsANormalizedValue)
{
    char text[64] = "untouched";
    EXPECT_EQ(mPlug.Dispatch(effVendorSpecific, 7, kGain, text, 0.5f), 0xBEEF);
    EXPECT_STREQ(text, "5.0");
    EXPECT_EQ(mPlug.Dispatch(effVendorSpecific, 7, kMode, text, 1.0f), 0xBEEF);
    EXPECT_STREQ(text, "Fast");
    std::strcpy(text, "untouched");
    // Unknown parameters still answer 0xBEEF but write nothing into the text.
    EXPECT_EQ(mPlug.Dispatch(effVendorSpecific, 7, 4, text, 0.5f), 0xBEEF);
    EXPECT_EQ(mPlug.Dispatch(effVendorSpecific, 7, -1, text, 0.5f), 0xBEEF);
    EXPECT_STREQ(text, "untouched");
    // Any other index, or a null buffer, answers zero.
    EXPECT_EQ(mPlug.Dispatch(effVendorSpecific, 6, kGain, text, 0.5f), 0);
    EXPECT_EQ(mPlug.Dispatch(effVendorSpecific, 7, kGain, nullptr, 0.5f), 0);
}

TEST_F(VstOpcodes, MidiKeyNameAsksTheNoteName)
{
    MidiKeyName key = {};
    key.thisKeyNumber = 60;
    std::strcpy(key.keyName, "stale");
    // The query answers zero and clears the stale name, so no note name is offered.
    EXPECT_EQ(mPlug.Dispatch(effGetMidiKeyName, 0, 0, &key), 0);
    EXPECT_STREQ(key.keyName, "");
    EXPECT_EQ(mPlug.Dispatch(effGetMidiKeyName, 0, 0, nullptr), 0);
}

TEST_F(VstOpcodes, ParametersThroughTheEffectRecord)
{
    AEffect* effect = mPlug.GetAEffect();
    // getParameter reads the normalized value: the default gain of 5 on 0..10 reads 0.5. Unknown
    // indexes read 0.
    EXPECT_FLOAT_EQ(effect->getParameter(effect, kGain), 0.5f);
    EXPECT_EQ(effect->getParameter(effect, 4), 0.0f);
    EXPECT_EQ(effect->getParameter(effect, -1), 0.0f);

    // A normalized 0.25 over 0..10 becomes 2.5. For mode, 0.6 scaled over indexes 0..2 gives 1.2,
    // which the parameter stores as entry 1.
    effect->setParameter(effect, kGain, 0.25f);
    EXPECT_EQ(mPlug.GetParam(kGain)->Value(), 2.5);
    effect->setParameter(effect, kMode, 0.6f);
    EXPECT_EQ(mPlug.GetParam(kMode)->Value(), 1.0);
    // Each accepted set calls ParameterChanged once, in call order.
    EXPECT_EQ(mPlug.mChanged, (std::vector<int>{kGain, kMode}));
    EXPECT_EQ(mHost.Count(audioMasterAutomate), 0); // the host is not told back

    // NaN, infinities and unknown indexes are dropped. Pan keeps its default of 0, and no further
    // change is recorded.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float value : bad)
    {
        effect->setParameter(effect, kPan, value);
    }
    effect->setParameter(effect, 4, 0.5f);
    effect->setParameter(effect, -1, 0.5f);
    EXPECT_EQ(mPlug.GetParam(kPan)->Value(), 0.0);
    EXPECT_EQ(mPlug.mChanged.size(), 2u);

    // Values outside 0..1 stay inside the parameter's range.
    effect->setParameter(effect, kPan, -3.0f);
    // -3 is held at pan's minimum of -1, and 3 at its maximum of 1.
    EXPECT_EQ(mPlug.GetParam(kPan)->Value(), -1.0);
    effect->setParameter(effect, kPan, 3.0f);
    EXPECT_EQ(mPlug.GetParam(kPan)->Value(), 1.0);
}

TEST_F(VstOpcodes, SetParameterUpdatesTheEditorFirst)
{
    SurfaceRecord& record = mRecord;
    mPlug.SetGraphics(new FakeSurface(record));
    // Attaching the surface may push values of its own. Clearing here leaves only the one caused
    // by setParameter.
    record.mPushes.clear();
    AEffect* effect = mPlug.GetAEffect();
    effect->setParameter(effect, kSwitch, 0.0f);
    ASSERT_EQ(record.mPushes.size(), 1u);
    EXPECT_EQ(record.mPushes[0].mIndex, kSwitch);
    EXPECT_TRUE(record.mPushes[0].mNormalized);
}

TEST_F(VstOpcodes, SampleRateBlockSizeAndMains)
{
    // Zero, negative, NaN and infinite rates are ignored, so 48000 stays.
    mPlug.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    EXPECT_EQ(mPlug.GetSampleRate(), 48000.0);
    for (float bad : {0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()})
    {
        mPlug.Dispatch(effSetSampleRate, 0, 0, nullptr, bad);
    }
    EXPECT_EQ(mPlug.GetSampleRate(), 48000.0);

    mPlug.Dispatch(effSetBlockSize, 0, 256);
    EXPECT_EQ(mPlug.GetBlockSize(), 256);
    // Negative and zero block sizes are ignored, so 256 stays. Switching mains on or off answers
    // zero.
    mPlug.Dispatch(effSetBlockSize, 0, -1);
    mPlug.Dispatch(effSetBlockSize, 0, 0);
    EXPECT_EQ(mPlug.GetBlockSize(), 256);
    EXPECT_EQ(mPlug.Dispatch(effMainsChanged, 0, 1), 0);
    EXPECT_EQ(mPlug.Dispatch(effMainsChanged, 0, 0), 0);
}

TEST_F(VstOpcodes, OpenReportsEveryParameterOnce)
{
    // After a fifth parameter is added, effOpen reports all five indexes to ParameterChanged and
    // asks the host for its product string.
    mPlug.AppendParameter();
    EXPECT_EQ(mPlug.Dispatch(effOpen), 0);
    EXPECT_EQ(mPlug.mChanged, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(mHost.Count(audioMasterGetProductString), 1);
    mPlug.Dispatch(effOpen);
    EXPECT_EQ(mHost.Count(audioMasterGetProductString), 1); // host detection runs once
}

TEST_F(VstOpcodes, SpeakerArrangements)
{
    VstSpeakerArrangement* input = nullptr;
    VstSpeakerArrangement* output = nullptr;
    // The answer writes pointers to the plug-in's own arrangements through value and ptr: stereo
    // with 2 channels in, user-defined with 8 channels out. Without pointers it still answers 1.
    EXPECT_EQ(
        mPlug.Dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&input), &output),
        1);
    ASSERT_TRUE(input && output);
    EXPECT_EQ(input->numChannels, 2);
    EXPECT_EQ(input->type, kSpeakerArrStereo);
    EXPECT_EQ(output->numChannels, 8);
    EXPECT_EQ(output->type, kSpeakerArrUserDefined);
    EXPECT_EQ(mPlug.Dispatch(effGetSpeakerArrangement), 1);

    VstSpeakerArrangement mono = {};
    mono.numChannels = 1;
    VstSpeakerArrangement quad = {};
    quad.numChannels = 4;
    // Setting 1 in and 4 out connects input 0 and outputs 0 to 3 only.
    EXPECT_EQ(mPlug.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&mono), &quad),
              1);
    EXPECT_TRUE(mPlug.IsInputConnected(0));
    EXPECT_FALSE(mPlug.IsInputConnected(1));
    EXPECT_TRUE(mPlug.IsOutputConnected(3));
    EXPECT_FALSE(mPlug.IsOutputConnected(4));

    VstSpeakerArrangement huge = {};
    huge.numChannels = 1000;
    VstSpeakerArrangement negative = {};
    negative.numChannels = -4;
    // A count of 1000 inputs connects input 1 again, while a negative output count leaves no
    // output connected.
    mPlug.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&huge), &negative);
    EXPECT_TRUE(mPlug.IsInputConnected(1));
    EXPECT_FALSE(mPlug.IsOutputConnected(0));
    EXPECT_EQ(mPlug.Dispatch(effSetSpeakerArrangement), 1);
}

TEST_F(VstOpcodes, EditorGoesThroughTheSurface)
{
    SurfaceRecord& record = mRecord;
    mPlug.SetGraphics(new FakeSurface(record));
    ERect* rect = nullptr;
    // The answer writes a pointer to the surface's rectangle, 720 wide and 650 high. Without ptr
    // it answers 0.
    EXPECT_EQ(mPlug.Dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 650);
    EXPECT_EQ(rect->right, 720);
    EXPECT_EQ(mPlug.Dispatch(effEditGetRect), 0);

    // Idle reaches the surface only between a successful open and the close.
    mPlug.Dispatch(effEditIdle);
    EXPECT_EQ(record.mIdles, 0); // no window yet
    int parent = 0;
    EXPECT_EQ(mPlug.Dispatch(effEditOpen, 0, 0, &parent), 1);
    EXPECT_EQ(record.mParent, &parent);
    mPlug.Dispatch(effEditIdle);
    EXPECT_EQ(record.mIdles, 1);
    EXPECT_EQ(mPlug.Dispatch(effEditClose), 1);
    mPlug.Dispatch(effEditIdle);
    EXPECT_EQ(record.mIdles, 1);

    SurfaceRecord failingRecord;
    TestPlug failing;
    // A surface built with false makes effEditOpen answer 0.
    failing.SetGraphics(new FakeSurface(failingRecord, false));
    EXPECT_EQ(failing.Dispatch(effEditOpen, 0, 0, &parent), 0);
}

TEST_F(VstOpcodes, CloseDestroysThePlugin)
{
    SurfaceRecord record;
    auto* plug = new TestPlug;
    plug->SetGraphics(new FakeSurface(record));
    // effClose deletes the plug-in and its surface together, so plug must not be used afterwards.
    EXPECT_EQ(plug->Dispatch(effClose), 0);
    EXPECT_TRUE(record.mDeleted);

    AEffect detached = {};
    // The dispatcher answers zero for any effect record other than the plug-in's own, and for
    // null.
    EXPECT_EQ(mPlug.GetAEffect()->dispatcher(&detached, effGetVstVersion, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(mPlug.GetAEffect()->dispatcher(nullptr, effGetVstVersion, 0, 0, nullptr, 0.0f), 0);
}
