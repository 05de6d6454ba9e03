/*
 * Checks the transport the test host reports through VstTimeInfo. While playing, the record must
 * carry the position in samples and quarters, the tempo, the bar start and the signature. The
 * changed flag must appear on exactly the one fill after a stop or a relocation. Locating and
 * looping are given in bars from the song start, and switching time info off makes Fill return
 * false.
 */
#include "HostTransport.h"

#include <gtest/gtest.h>

namespace
{
TEST(HostTransport, ReportsPositionTempoAndBarsWhilePlaying)
{
    HostTransport transport;
    transport.SetSampleRate(48000.0);
    transport.SetTempo(120.0);
    transport.Advance(48000 * 3); // 3 s at 120 BPM = 6 quarters: bar 2 starts at quarter 4

    VstTimeInfo info{};
    ASSERT_TRUE(transport.Fill(info));
    // 3 s at 48000 Hz is 144000 samples.
    EXPECT_DOUBLE_EQ(info.samplePos, 144000.0);
    EXPECT_DOUBLE_EQ(info.sampleRate, 48000.0);
    EXPECT_DOUBLE_EQ(info.ppqPos, 6.0);
    EXPECT_DOUBLE_EQ(info.barStartPos, 4.0);
    EXPECT_DOUBLE_EQ(info.tempo, 120.0);
    EXPECT_EQ(info.timeSigNumerator, 4);
    EXPECT_EQ(info.timeSigDenominator, 4);
    const int32_t valid = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
    EXPECT_EQ(info.flags & valid, valid);
    EXPECT_TRUE(info.flags & kVstTransportPlaying);
    EXPECT_FALSE(info.flags & kVstTransportChanged);
}

TEST(HostTransport, StopHoldsThePositionAndFlagsTheChangeForOneBlock)
{
    HostTransport transport;
    // The transport plays by default, so this advance moves it to sample 100 before the stop.
    transport.Advance(100);
    transport.SetPlaying(false);

    VstTimeInfo info{};
    ASSERT_TRUE(transport.Fill(info));
    EXPECT_FALSE(info.flags & kVstTransportPlaying);
    EXPECT_TRUE(info.flags & kVstTransportChanged);

    transport.Advance(100);
    ASSERT_TRUE(transport.Fill(info));
    EXPECT_FALSE(info.flags & kVstTransportChanged) << "only the block after the change";
    EXPECT_DOUBLE_EQ(info.samplePos, 100.0) << "a stopped transport does not move";

    // Stopping a transport that is already stopped changes nothing.
    transport.SetPlaying(false);
    ASSERT_TRUE(transport.Fill(info));
    EXPECT_FALSE(info.flags & kVstTransportChanged) << "no change, no flag";
}

TEST(HostTransport, SignatureLocateAndLoopInBarsFromTheSongStart)
{
    HostTransport transport;
    transport.SetSampleRate(48000.0);
    transport.SetTempo(120.0);
    EXPECT_FALSE(transport.SetSignature(7, 6)) << "a denominator must be a power of two";
    ASSERT_TRUE(transport.SetSignature(6, 8)); // a bar is 3 quarters, 72000 samples
    transport.LocateBars(2.5);
    VstTimeInfo info{};
    ASSERT_TRUE(transport.Fill(info));
    // 2.5 bars of 72000 samples is 180000 samples; at 24000 samples a quarter that is 7.5
    // quarters, and the current bar began after 2 whole bars of 3 quarters, at quarter 6.
    EXPECT_DOUBLE_EQ(info.samplePos, 180000.0);
    EXPECT_DOUBLE_EQ(info.ppqPos, 7.5);
    EXPECT_DOUBLE_EQ(info.barStartPos, 6.0);
    EXPECT_EQ(info.timeSigNumerator, 6);
    EXPECT_EQ(info.timeSigDenominator, 8);
    EXPECT_TRUE(info.flags & kVstTransportChanged) << "a relocation is a change";

    transport.SetLoopBars(1.0, 3.0); // samples 72000 to 216000
    transport.Advance(40000);        // past the end: back to the loop start plus the overshoot
    ASSERT_TRUE(transport.Fill(info));
    // 180000 plus 40000 is 220000, which passes the loop end of 216000 by 4000, so the position is
    // 72000 plus 4000.
    EXPECT_DOUBLE_EQ(info.samplePos, 76000.0);
    // Loop bounds are in quarters: bar 1 starts at quarter 3 and bar 3 at quarter 9.
    EXPECT_DOUBLE_EQ(info.cycleStartPos, 3.0);
    EXPECT_DOUBLE_EQ(info.cycleEndPos, 9.0);
    EXPECT_TRUE(info.flags & kVstCyclePosValid);
    EXPECT_TRUE(info.flags & kVstTransportCycleActive);
}

TEST(HostTransport, GivesNoRecordWhenSwitchedOff)
{
    HostTransport transport;
    transport.SetProvidesTimeInfo(false);
    VstTimeInfo info{};
    EXPECT_FALSE(transport.Fill(info));
}
} // namespace
