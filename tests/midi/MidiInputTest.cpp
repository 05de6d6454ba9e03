// MIDI through the effect record of a loaded module copy that reads its own map file: bound
// controllers and notes drive the looper like its editor controls would, everything else goes
// back to the host unchanged.
#include "core/ParameterTable.h"
#include "tests/support/LooperHost.h"
#include "tests/support/ModuleCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
const char kMap[] = "; a foot controller and a pad\n"
                    "Record cc64\n"
                    "Undo k36\n"
                    "T1_Start K 48 : 10 ; track 1\n"
                    "LyrsView k50\n"
                    "Dry cc7:1\n";

constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kNoteOff = 0x80;
constexpr int kTakeBlocks = 40;
constexpr double kTakeInput = 0.5;
// Anything above this on the outputs is the looper playing, not rounding.
constexpr double kAudible = 1e-3;
constexpr int kBlockFrames = 256;

class MidiInput : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_NE(host.Effect(), nullptr);
        // Only the tracks reach the outputs, and the transport runs.
        host.SetNormalized(kDry, 0.0f);
        host.SetNormalized(kPlay, 1.0f);
        host.SetNormalized(kSeamFade, 0.0f); // switches act within the block, as checked
        host.SetCollecting(false);
        stub.automated.clear();
        stub.eventsSent.clear();
    }

    // Runs blocks with a constant input on both channels; returns the largest magnitude on
    // outputs 1 and 2 over all of them.
    double Process(int blocks, double input)
    {
        double peak = 0.0;
        for (int b = 0; b < blocks; ++b)
        {
            host.Run(kBlockFrames, kBlockFrames, [input](long long, int) { return input; });
            for (int c = 0; c < 2; ++c)
            {
                for (int k = 0; k < kBlockFrames; ++k)
                {
                    peak = std::max(peak, std::fabs(host.Out(c)[static_cast<size_t>(k)]));
                }
            }
        }
        return peak;
    }

    // A pedal press records one take of a constant input; the release commits it.
    void RecordTake(uint8_t channel)
    {
        host.Midi(kControlChange | channel, 64, 127);
        Process(kTakeBlocks, kTakeInput);
        host.Midi(kControlChange | channel, 64, 0);
    }

    bool Sounding() { return Process(8, 0.0) > kAudible; }

    bool HostToldOf(int index, float value) const
    {
        const auto& reports = stub.automated;
        return std::find(reports.begin(), reports.end(), std::make_pair(index, value)) !=
               reports.end();
    }

    ModuleCopy copy{SOVEL_MODULE_PATH, kMap};
    StubHost stub;
    LooperHost host{stub, copy.Entry(), 48000.0, kBlockFrames};
};

TEST_F(MidiInput, PedalStartsAndStopsATakeOnAnyChannel)
{
    EXPECT_FALSE(Sounding());
    host.Midi(kControlChange | 5, 64, 127);
    EXPECT_EQ(host.Normalized(kRecord), 1.0f);
    EXPECT_TRUE(HostToldOf(kRecord, 1.0f));
    Process(kTakeBlocks, kTakeInput);
    host.Midi(kControlChange | 12, 64, 0);
    EXPECT_EQ(host.Normalized(kRecord), 0.0f);
    EXPECT_TRUE(HostToldOf(kRecord, 0.0f));
    EXPECT_TRUE(Sounding()) << "the committed take plays";
    EXPECT_TRUE(stub.eventsSent.empty()) << "bound controllers are not passed on";
}

TEST_F(MidiInput, ControllerValueScalesAndHonoursItsChannel)
{
    host.Midi(kControlChange | 1, 7, 127); // channel 2: filtered
    EXPECT_EQ(host.Normalized(kDry), 0.0f);
    host.Midi(kControlChange, 7, 64);
    EXPECT_FLOAT_EQ(host.Normalized(kDry), 64.0f / 127.0f);
    EXPECT_TRUE(stub.eventsSent.empty());
}

TEST_F(MidiInput, ToggleFlipsOnEveryNoteOnWhateverTheVelocity)
{
    const uint8_t channel10 = 9;
    ASSERT_EQ(host.Normalized(kTrackStartFirst), 1.0f);
    host.Midi(kNoteOn | channel10, 48, 100);
    EXPECT_EQ(host.Normalized(kTrackStartFirst), 0.0f);
    host.Midi(kNoteOff | channel10, 48, 0);
    EXPECT_EQ(host.Normalized(kTrackStartFirst), 0.0f) << "a note-off leaves a toggle alone";
    host.Midi(kNoteOn | channel10, 48, 0);
    EXPECT_EQ(host.Normalized(kTrackStartFirst), 1.0f) << "velocity 0 is a note-on too";
    host.Midi(kNoteOn, 48, 100); // channel 1: filtered
    EXPECT_EQ(host.Normalized(kTrackStartFirst), 1.0f);
    EXPECT_TRUE(HostToldOf(kTrackStartFirst, 0.0f));
    EXPECT_TRUE(HostToldOf(kTrackStartFirst, 1.0f));

    // An editor-only switch toggles the same way but is never reported to the host.
    host.Midi(kNoteOn, 50, 64);
    EXPECT_EQ(host.Normalized(kLayersView), 1.0f);
    EXPECT_EQ(host.Normalized(kTracksView), 0.0f) << "its handler ran";
    for (const auto& report : stub.automated)
    {
        EXPECT_LT(report.first, kHostParameterCount);
    }
    EXPECT_TRUE(stub.eventsSent.empty());
}

TEST_F(MidiInput, HeldNoteUndoesOnceAndReleases)
{
    RecordTake(0);
    RecordTake(0);
    ASSERT_TRUE(Sounding());

    host.Midi(kNoteOn, 36, 90);
    EXPECT_EQ(host.Normalized(kUndo), 1.0f);
    EXPECT_TRUE(Sounding()) << "one of two layers undone";
    host.Midi(kNoteOn, 36, 0); // held: no release in between
    EXPECT_TRUE(Sounding()) << "a repeated press undoes nothing more";
    host.Midi(kNoteOff, 36, 0);
    EXPECT_EQ(host.Normalized(kUndo), 0.0f);
    host.Midi(kNoteOn, 36, 90);
    EXPECT_FALSE(Sounding()) << "the next press undoes the other layer";
}

TEST_F(MidiInput, EverythingElseGoesBackToTheHostUnchanged)
{
    // Dropped: unbound controller and note, bound but on the wrong channel, data bytes that are
    // not MIDI, and note-offs of unbound notes.
    host.Midi(kControlChange, 1, 127);
    host.Midi(kNoteOn, 60, 100);
    host.Midi(kNoteOff, 60, 0);
    host.Midi(kControlChange | 3, 7, 10);
    host.Midi(kControlChange, 64, 200);
    host.Midi(kControlChange, 200, 127);
    host.Midi(kNoteOn, 0xC8, 100);
    host.Midi(kNoteOn, 36, 0xFF);
    EXPECT_EQ(host.Normalized(kRecord), 0.0f);
    EXPECT_EQ(host.Normalized(kUndo), 0.0f);

    const std::vector<SentEvent> passed = {
        {kVstMidiType, 3, {0xE3, 0x00, 0x40}},  // pitch bend
        {kVstMidiType, 5, {0xD0, 0x40, 0x00}},  // channel aftertouch
        {kVstMidiType, 7, {0xA1, 0x3C, 0x22}},  // polyphonic aftertouch
        {kVstMidiType, 9, {0xC5, 0x07, 0x00}},  // program change
        {kVstMidiType, 11, {0xF8, 0x00, 0x00}}, // clock
        {kVstMidiType, 13, {0x40, 0x41, 0x42}}, // no status byte
    };
    for (const SentEvent& event : passed)
    {
        host.Midi(event.midiData[0], event.midiData[1], event.midiData[2], event.deltaFrames);
    }
    host.SysEx(17);

    const auto& returned = stub.eventsSent;
    ASSERT_EQ(returned.size(), passed.size() + 1);
    for (size_t i = 0; i < passed.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(returned[i].type, passed[i].type);
        EXPECT_EQ(returned[i].deltaFrames, passed[i].deltaFrames);
        EXPECT_EQ(returned[i].midiData, passed[i].midiData);
    }
    EXPECT_EQ(returned.back().type, kVstSysExType);
    EXPECT_EQ(returned.back().deltaFrames, 17);
    EXPECT_TRUE(stub.automated.empty());
}
} // namespace
