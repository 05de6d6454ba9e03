/*
 * Tests the host-facing queries of IPlugVST. These cover the time record (sample position, tempo,
 * time signature, transport) and host identity, which is asked for once and cached. They also
 * cover host-specific channel changes on effOpen, MIDI in both directions, latency, and a plug-in
 * built without a host callback. GiveTime fills the record TestHost answers to audioMasterGetTime,
 * and each request's value, the flags asked for, is recorded so the tests can check what every
 * query requested.
 */
#include "tests/support/TestPlug.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
class VstHost : public ::testing::Test
{
  protected:
    // Clearing the record first means only the sample position, sample rate and flags are set;
    // every other field reads zero.
    void GiveTime(double samplePos, int32_t flags)
    {
        mHost.mHasTimeInfo = true;
        mHost.mTimeInfo = {};
        mHost.mTimeInfo.samplePos = samplePos;
        mHost.mTimeInfo.sampleRate = 44100.0;
        mHost.mTimeInfo.flags = flags;
    }

    TestHost mHost;
    TestPlug mPlug;
};

// The flags TransportInfo asks for, checked against the last request.
constexpr int32_t kAllTransportBits =
    kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid | kVstTimeSigValid;
} // namespace

TEST_F(VstHost, SamplePositionRoundsAndGuards)
{
    EXPECT_EQ(mPlug.SamplePosition(), 0); // no time record
    const struct
    {
        double mSamplePos;
        int mExpected;
    } cases[] = {{99.4, 99}, {99.6, 100},     {0.0, 0},
                 {-5.0, 0},  {1e12, INT_MAX}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases)
    {
        GiveTime(c.mSamplePos, 0);
        EXPECT_EQ(mPlug.SamplePosition(), c.mExpected) << c.mSamplePos;
    }
    EXPECT_EQ(mHost.CallsOf(audioMasterGetTime)[0].mValue, 0);
}

TEST_F(VstHost, TempoAndTimeSignatureNeedTheirValidBits)
{
    int numerator = -1;
    int denominator = -1;
    EXPECT_EQ(mPlug.Tempo(), 0.0);
    mPlug.TimeSignature(numerator, denominator);
    EXPECT_EQ(numerator, 0);
    EXPECT_EQ(denominator, 0);

    // Values sent without their validity bit are ignored. Even with the bit set, a negative tempo
    // reads as 0. Each query asks only for its own bit.
    GiveTime(0.0, 0);
    mHost.mTimeInfo.tempo = 133.0;
    mHost.mTimeInfo.timeSigNumerator = 7;
    mHost.mTimeInfo.timeSigDenominator = 8;
    EXPECT_EQ(mPlug.Tempo(), 0.0);
    mPlug.TimeSignature(numerator, denominator);
    EXPECT_EQ(numerator, 0);

    mHost.mTimeInfo.flags = kVstTempoValid | kVstTimeSigValid;
    EXPECT_EQ(mPlug.Tempo(), 133.0);
    mPlug.TimeSignature(numerator, denominator);
    EXPECT_EQ(numerator, 7);
    EXPECT_EQ(denominator, 8);
    mHost.mTimeInfo.tempo = -1.0;
    EXPECT_EQ(mPlug.Tempo(), 0.0);

    const auto requests = mHost.CallsOf(audioMasterGetTime);
    EXPECT_EQ(requests[0].mValue, kVstTempoValid);
    EXPECT_EQ(requests[1].mValue, kVstTimeSigValid);
}

TEST_F(VstHost, TransportInfoKeepsDefaultsForMissingOrBadFields)
{
    ITransportInfo info;
    // Without a time record the defaults stay in place: tempo 120, sample position -1, bar start
    // -1 and 4/4.
    mPlug.TransportInfo(info);
    EXPECT_EQ(info.mTempo, 120.0);
    EXPECT_EQ(info.mSamplePosition, -1.0);

    GiveTime(512.0, kVstTransportPlaying); // no validity bit: nothing is taken
    mPlug.TransportInfo(info);
    EXPECT_EQ(info.mSamplePosition, -1.0);
    EXPECT_FALSE(info.mPlaying);

    GiveTime(512.0, kAllTransportBits | kVstTransportPlaying | kVstTransportCycleActive);
    VstTimeInfo& time = mHost.mTimeInfo;
    time.ppqPos = 4.0;
    time.tempo = 90.0;
    time.barStartPos = -2.0; // unusable: default kept
    time.cycleStartPos = 1.0;
    time.cycleEndPos = 3.0;
    time.timeSigNumerator = 3;
    time.timeSigDenominator = 0; // unusable: 4/4 kept
    mPlug.TransportInfo(info);
    EXPECT_EQ(info.mSamplePosition, 512.0);
    EXPECT_EQ(info.mPpqPosition, 4.0);
    EXPECT_EQ(info.mTempo, 90.0);
    EXPECT_EQ(info.mBarStart, -1.0);
    EXPECT_EQ(info.mCycleStart, 1.0);
    EXPECT_EQ(info.mCycleEnd, 3.0);
    EXPECT_EQ(info.mNumerator, 4);
    EXPECT_EQ(info.mDenominator, 4);
    EXPECT_TRUE(info.mPlaying);
    EXPECT_TRUE(info.mCycleActive);
    EXPECT_EQ(mHost.CallsOf(audioMasterGetTime).back().mValue, kAllTransportBits);
}

// With no record, or with flags that carry no validity bit, the transport is assumed to be
// playing. Once any validity bit is present, the playing bit decides.
TEST_F(VstHost, TransportPlayingIsAssumedWithoutInformation)
{
    EXPECT_TRUE(mPlug.HostTransportPlaying());
    GiveTime(0.0, kVstTransportPlaying);
    EXPECT_TRUE(mPlug.HostTransportPlaying()); // no validity bit: treated as no information
    GiveTime(0.0, kVstTempoValid);
    EXPECT_FALSE(mPlug.HostTransportPlaying());
    GiveTime(0.0, kVstTempoValid | kVstTransportPlaying);
    EXPECT_TRUE(mPlug.HostTransportPlaying());
}

TEST_F(VstHost, HostIdAsksTheHostOnce)
{
    mHost.mProductString = "Some REAPER build";
    // The decimal 30102 is read as the digits 3, 01, 02 and becomes 0x030102. The second HostId
    // call does not ask again, so the product string is requested once.
    mHost.mVendorVersion = 30102;
    EXPECT_EQ(mPlug.HostId(), 1);
    EXPECT_EQ(mPlug.HostVersion(), 0x030102);
    EXPECT_EQ(mPlug.HostId(), 1);
    EXPECT_EQ(mHost.Count(audioMasterGetProductString), 1);

    TestPlug silent;
    mHost.mProductString = "";
    // An empty product string gives id 0 and version 0. The vendor version count stays at 1, so it
    // is not requested for an unrecognized host.
    EXPECT_EQ(silent.HostId(), 0);
    EXPECT_EQ(silent.HostVersion(), 0);
    EXPECT_EQ(mHost.Count(audioMasterGetVendorVersion), 1);
}

TEST_F(VstHost, HostSpecificChannelFixesOnOpen)
{
    mHost.mProductString = "audition";
    TestPlug limited;
    VstSpeakerArrangement stereo = {};
    stereo.numChannels = 2;
    // For this host, opening reconnects every output from 2 upward that the stereo arrangement had
    // cut off, and numOutputs stays 8.
    limited.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&stereo), &stereo);
    limited.Dispatch(effOpen);
    EXPECT_TRUE(limited.IsOutputConnected(7)); // every output from 2 on reconnected
    EXPECT_EQ(limited.GetAEffect()->numOutputs, 8);

    mHost.mProductString = "live";
    // For this host, opening a 0-0 plug-in forces a 2-2 stereo pair, which the speaker arrangement
    // reports and which then carries audio: out[1][3] equals in[1][3], which is 8.
    TestPlug empty(TestPlugOptions{.mChannelIO = "0-0"});
    EXPECT_EQ(empty.GetAEffect()->numInputs, 0);
    empty.Dispatch(effOpen);
    EXPECT_EQ(empty.GetAEffect()->numInputs, 2);
    EXPECT_EQ(empty.GetAEffect()->numOutputs, 2);
    VstSpeakerArrangement* input = nullptr;
    VstSpeakerArrangement* output = nullptr;
    empty.Dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&input), &output);
    EXPECT_EQ(output->numChannels, 2);

    // The stereo pair created on open carries audio.
    float in[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    float out[2][4] = {};
    float* inputs[] = {in[0], in[1]};
    float* outputs[] = {out[0], out[1]};
    empty.GetAEffect()->processReplacing(empty.GetAEffect(), inputs, outputs, 4);
    EXPECT_EQ(out[1][3], 8.0f);
}

TEST_F(VstHost, MidiEventsInAndSysexBack)
{
    VstMidiEvent note = {};
    note.type = kVstMidiType;
    note.byteSize = sizeof(VstMidiEvent);
    note.deltaFrames = 17;
    note.midiData[0] = static_cast<char>(0x93);
    note.midiData[1] = 60;
    note.midiData[2] = static_cast<char>(0xFF);
    char dump[] = {static_cast<char>(0xF0), 0x7E, static_cast<char>(0xF7)};
    VstMidiSysexEvent sysex = {};
    sysex.type = kVstSysExType;
    sysex.byteSize = sizeof(VstMidiSysexEvent);
    sysex.deltaFrames = 3;
    sysex.dumpBytes = sizeof(dump);
    sysex.sysexDump = dump;

    // The header's own event array is too short for four entries, so mMore extends it in memory;
    // the assert checks that mMore[0] lands where events[2] would be.
    struct
    {
        VstEvents mHeader;
        VstEvent* mMore[2];
    } events = {};
    events.mHeader.numEvents = 4;
    events.mHeader.events[0] = reinterpret_cast<VstEvent*>(&note);
    events.mHeader.events[1] = nullptr;
    events.mMore[0] = reinterpret_cast<VstEvent*>(&sysex);
    events.mMore[1] = reinterpret_cast<VstEvent*>(&note);
    ASSERT_EQ(reinterpret_cast<char*>(&events.mMore[0]),
              reinterpret_cast<char*>(&events.mHeader.events[2]));

    // The null entry is skipped and both notes reach the plug-in with offset, status and data
    // bytes intact. The sysex is passed to the host at its original address.
    EXPECT_EQ(mPlug.Dispatch(effProcessEvents, 0, 0, &events), 1);
    ASSERT_EQ(mPlug.mMidiIn.size(), 2u);
    EXPECT_EQ(mPlug.mMidiIn[0].mOffset, 17);
    EXPECT_EQ(mPlug.mMidiIn[0].mStatus, 0x93);
    EXPECT_EQ(mPlug.mMidiIn[0].mData1, 60);
    EXPECT_EQ(mPlug.mMidiIn[0].mData2, 0xFF);
    ASSERT_EQ(mHost.mEvents.size(), 1u);
    EXPECT_EQ(mHost.mEvents[0].mType, kVstSysExType);
    EXPECT_EQ(mHost.mEvents[0].mAddress, reinterpret_cast<VstEvent*>(&sysex));

    // Without an event list the call answers 0. A negative count answers 1 and adds nothing.
    EXPECT_EQ(mPlug.Dispatch(effProcessEvents), 0);
    events.mHeader.numEvents = -3;
    EXPECT_EQ(mPlug.Dispatch(effProcessEvents, 0, 0, &events), 1);
    EXPECT_EQ(mPlug.mMidiIn.size(), 2u);
}

// The framework's default passes MIDI it is given straight to the host.
TEST_F(VstHost, MidiOutThroughTheDefaultHandler)
{
    // A plain IPlugVST with no overrides: its default handler sends the incoming event straight
    // back to the host.
    IPlugVST plug(TestHost::Callback, 1, "2-2", 1, "", "", "", 0, 0, 0, 0, true, false, false);
    VstMidiEvent cc = {};
    cc.type = kVstMidiType;
    cc.deltaFrames = 9;
    cc.midiData[0] = static_cast<char>(0xB0);
    cc.midiData[1] = 7;
    cc.midiData[2] = 100;
    VstEvents events = {};
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<VstEvent*>(&cc);
    plug.GetAEffect()->dispatcher(plug.GetAEffect(), effProcessEvents, 0, 0, &events, 0.0f);
    ASSERT_EQ(mHost.mEvents.size(), 1u);
    EXPECT_EQ(mHost.mEvents[0].mType, kVstMidiType);
    EXPECT_EQ(mHost.mEvents[0].mDeltaFrames, 9);
    EXPECT_EQ(mHost.mEvents[0].mBytes[0], 0xB0);
    EXPECT_EQ(mHost.mEvents[0].mBytes[2], 100);

    const IMidiMessage messages[] = {{0, 0x90, 1, 2}, {5, 0x80, 1, 0}};
    // Two messages are offered per call. After the host starts refusing, the call returns false,
    // yet both messages are still offered, giving 1 + 2 + 2 = 5 events.
    EXPECT_TRUE(plug.SendMidiMessages(messages));
    mHost.mProcessEventsAnswer = 0;
    EXPECT_FALSE(plug.SendMidiMessages(messages));
    EXPECT_EQ(mHost.mEvents.size(), 5u); // every message is offered even after a refusal
}

TEST_F(VstHost, LatencyReachesTheEffectRecord)
{
    // Setting the latency updates the effect record's initial delay as well as the value
    // GetLatency returns.
    mPlug.SetLatencySamples(64);
    EXPECT_EQ(mPlug.GetAEffect()->initialDelay, 64);
    EXPECT_EQ(mPlug.GetLatency(), 64);
}

TEST(VstWithoutHost, CallsWithoutAHostCallbackAnswerNothing)
{
    // With a null callback, the host id is 0, the transport is assumed to be playing, and MIDI
    // sending fails. InformHostOfParameterChange only has to return.
    IPlugVST plug(nullptr, 2, "2-2", 1, "", "", "", 0, 0, 0, 0, true, false, false);
    EXPECT_EQ(plug.HostId(), 0);
    EXPECT_TRUE(plug.HostTransportPlaying());
    EXPECT_FALSE(plug.SendMidiMessage({}));
    plug.InformHostOfParameterChange(0, 0.5);
}
