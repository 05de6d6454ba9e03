// MIDI map lines and MIDI messages driving parameters.
#include "tests/support/LooperHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

namespace
{
// One map-file line and what it should bind: the controller or note table, the slot, the parameter
// and the channel mask. Bit n of the mask is MIDI channel n+1, so ":1" gives 0x0001, ":10" gives
// 0x0200, and a line with no channel gives 0xFFFF.
struct MapCase
{
    const char* line;
    bool controller; // else note
    int number;      // -1: the line binds nothing
    int parameter;
    uint32_t channels;
};

// Prints only the line, so a failing case from the parameter list is named by its map text.
std::ostream& operator<<(std::ostream& out, const MapCase& c)
{
    return out << c.line;
}

class MidiMapFile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkstemp rewrites the trailing XXXXXX in place, so the array must be writable. The
        // descriptor is closed at once because only the path is used.
        char path[] = "/tmp/sovel-midimap-XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
        mPath = path;
    }
    void TearDown() override { std::remove(mPath.c_str()); }
    void Load(LooperHost& looper, const std::string& contents)
    {
        // Binary mode writes the contents byte for byte, so the BOM and "\r\n" cases reach the
        // parser as written. The temporary stream is flushed and closed at the end of this
        // statement, before LoadMidiMap opens the file.
        std::ofstream(mPath, std::ios::binary) << contents;
        looper.Plug().LoadMidiMap(mPath.c_str());
    }
    StubHost mHost;
    std::string mPath;
};

class MapLines : public MidiMapFile, public ::testing::WithParamInterface<MapCase>
{
};

TEST_P(MapLines, Bind)
{
    const MapCase& c = GetParam();
    LooperHost looper(mHost);
    Load(looper, c.line);
    Doravo& plug = looper.Plug();
    // Counts bindings across all 128 controller and note slots. A line that binds an extra slot,
    // or the wrong table, fails here as well as one that binds nothing.
    int bound = 0;
    for (int n = 0; n < 128; ++n)
    {
        const MidiMapEntry& cc = plug.ControllerBinding(n);
        const MidiMapEntry& note = plug.NoteBinding(n);
        bound += (cc.parameter >= 0) + (note.parameter >= 0);
    }
    if (c.number < 0)
    {
        EXPECT_EQ(bound, 0);
        return;
    }
    EXPECT_EQ(bound, 1);
    const MidiMapEntry& entry =
        c.controller ? plug.ControllerBinding(c.number) : plug.NoteBinding(c.number);
    EXPECT_EQ(entry.parameter, c.parameter);
    EXPECT_EQ(entry.channels, c.channels);
}

// Numbers above 127, an unknown parameter, a commented-out line and a line with no binding all
// bind nothing. ":17" is past channel 16, and that case expects the mask to stay 0xFFFF. The last
// case has no final newline.
INSTANTIATE_TEST_SUITE_P(
    Lines, MapLines,
    ::testing::Values(
        MapCase{"Record cc64:1\n", true, 64, kRecord, 0x0001},
        MapCase{"Undo k36\n", false, 36, kUndo, 0xFFFF},
        MapCase{"T1_Start K 48 : 10 ; track 1\n", false, 48, kTrackStartFirst, 0x0200},
        MapCase{"undo k 36\n", false, 36, kUndo, 0xFFFF},
        MapCase{"Undo key36\n", false, 0, kUndo, 0xFFFF}, MapCase{"Undo cc 200\n", true, -1, 0, 0},
        MapCase{"Undo cc 1234567\n", true, -1, 0, 0},
        MapCase{"Undo cc7:17\n", true, 7, kUndo, 0xFFFF},
        MapCase{"Panic cc 120 ; all off\n", true, 120, kPanic, 0xFFFF},
        MapCase{"NoSuchParam cc 1\n", true, -1, 0, 0}, MapCase{"; Record cc 1\n", true, -1, 0, 0},
        MapCase{"Record\n", true, -1, 0, 0},
        MapCase{"\xEF\xBB\xBFRecord cc 5\r\n", true, 5, kRecord, 0xFFFF},
        MapCase{"LyrsView cc 3", true, 3, kLayersView, 0xFFFF}));

TEST_F(MidiMapFile, LaterLineForTheSameControllerWins)
{
    LooperHost looper(mHost);
    // Both lines name controller 20. The slot ends up holding Redo, so the later line replaces the
    // earlier one.
    Load(looper, "Undo cc 20\nRedo cc 20\n");
    EXPECT_EQ(looper.Plug().ControllerBinding(20).parameter, kRedo);
}

class MidiInput : public MidiMapFile
{
  protected:
    // The high nibble of the status is the message type and the low nibble is the channel, so 0xB3
    // is a controller on channel 4.
    void Send(LooperHost& looper, int status, int data1, int data2)
    {
        IMidiMessage message;
        message.mStatus = static_cast<uint8_t>(status);
        message.mData1 = static_cast<uint8_t>(data1);
        message.mData2 = static_cast<uint8_t>(data2);
        looper.Plug().ProcessMidiMessage(message);
    }
};

TEST_F(MidiInput, PedalControllerStartsAndStopsATake)
{
    LooperHost looper(mHost);
    // Neither line names a channel, so 0xB3 and 0xB5 (channels 4 and 6) still reach them. Value
    // 127 starts the take, 2000 frames of silence are recorded, and value 0 stops it.
    Load(looper, "Record cc64\nRecLength cc 65\n");
    Send(looper, 0xB3, 65, 127);
    Send(looper, 0xB0, 64, 127);
    EXPECT_TRUE(looper.Plug().IsRecording());
    looper.Silence(2000);
    Send(looper, 0xB5, 64, 0);
    EXPECT_FALSE(looper.Plug().IsRecording());
    EXPECT_EQ(looper.Plug().TrackAt(0).ActiveLayers(), 1);
    // The host hears of each change.
    ASSERT_FALSE(mHost.automated.empty());
    EXPECT_EQ(mHost.automated.back().first, kRecord);
}

TEST_F(MidiInput, NotesToggleOrHoldTheirParameters)
{
    LooperHost looper(mHost);
    Load(looper, "Record k60\nUndo k36\nT2_Start k50\n");
    Send(looper, 0x90, 60, 100);
    EXPECT_TRUE(looper.Plug().IsRecording());
    Send(looper, 0x80, 60, 0); // a note-off does not stop a toggled take
    EXPECT_TRUE(looper.Plug().IsRecording());
    Send(looper, 0x90, 60, 0); // velocity 0 is a note-on like any other
    EXPECT_FALSE(looper.Plug().IsRecording());

    // A take stopped by other means leaves the toggle in step: the next note-on records.
    Send(looper, 0x90, 60, 100);
    looper.Press(kStop);
    Send(looper, 0x90, 60, 100);
    EXPECT_TRUE(looper.Plug().IsRecording());
    Send(looper, 0x90, 60, 100);

    // Each note-on flips the start switch whatever its velocity. The first flip takes it to 0 and
    // the second takes it back to 1.
    Send(looper, 0x90, 50, 1);
    EXPECT_EQ(looper.Value(kTrackStartFirst + 1), 0.0);
    Send(looper, 0x90, 50, 1);
    EXPECT_EQ(looper.Value(kTrackStartFirst + 1), 1.0);

    looper.Set(kHostSync, 0);
    // Undo bound to a note is held rather than toggled: the note-on sets it and only the note-off
    // clears it.
    Send(looper, 0x90, 36, 90);
    EXPECT_STREQ(looper.Plug().StatusText(), "Undo");
    looper.Set(kHostSync, 0);
    Send(looper, 0x90, 36, 90); // held: a second note-on changes nothing
    EXPECT_STREQ(looper.Plug().StatusText(), "Free Play");
    Send(looper, 0x80, 36, 0);
    EXPECT_EQ(looper.Value(kUndo), 0.0);
}

TEST_F(MidiInput, ChannelMaskAndUnboundMessagesAreDropped)
{
    LooperHost looper(mHost);
    Load(looper, "Record cc7:1\n");
    // 0xB1 is channel 2, which falls outside the ":1" mask of 0x0001.
    Send(looper, 0xB1, 7, 127); // channel 2
    Send(looper, 0xB0, 8, 127); // unbound controller
    Send(looper, 0x90, 8, 127); // unbound note
    EXPECT_FALSE(looper.Plug().IsRecording());
    // Data bytes above 127 must be ignored, both as a controller number and as a value.
    Send(looper, 0xB0, 200, 127); // not MIDI: must not index past the map
    Send(looper, 0xB0, 7, 200);
    EXPECT_FALSE(looper.Plug().IsRecording());
    Send(looper, 0xB0, 7, 127);
    EXPECT_TRUE(looper.Plug().IsRecording());
    // Messages that are bound, or dropped, are not passed on to the host.
    EXPECT_TRUE(mHost.eventsSent.empty());
}

TEST_F(MidiInput, OtherMessagesReachTheHostUnchanged)
{
    LooperHost looper(mHost);
    // Pitch bend, channel pressure, program change and poly pressure are never bound by the map.
    // Each must reach the host with the same bytes, in the same order.
    const std::vector<SentEvent> messages = {{kVstMidiType, 0, {0xE2, 0x10, 0x40}},
                                             {kVstMidiType, 0, {0xD0, 0x33, 0x00}},
                                             {kVstMidiType, 0, {0xC5, 0x07, 0x00}},
                                             {kVstMidiType, 0, {0xA1, 60, 20}}};
    for (const SentEvent& m : messages)
    {
        Send(looper, m.midiData[0], m.midiData[1], m.midiData[2]);
    }
    EXPECT_EQ(mHost.eventsSent, messages);
}
} // namespace
