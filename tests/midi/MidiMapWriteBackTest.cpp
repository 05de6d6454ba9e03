// The map file's text after a learned or forgotten binding, how bindings read in the editor and
// in the file, and the bindings' bytes for the host's saved state.
#include "core/MidiBindingText.h"
#include "core/MidiBindingsCodec.h"
#include "core/MidiMapText.h"
#include "tests/support/LooperParameters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr MidiBindingKind kCc = MidiBindingKind::Controller;
constexpr MidiBindingKind kNote = MidiBindingKind::Note;

// One LooperParameters, built on first use, so the capture-less lambda in Lookup can reach it.
const LooperParameters& Parameters()
{
    static const LooperParameters parameters;
    return parameters;
}

MidiMap::ParameterLookup Lookup()
{
    return [](const char* name) { return MidiMap::ParameterNamed(Parameters(), name); };
}

// Empty text skips fmemopen, which cannot open an empty buffer, and gives a map with nothing
// bound.
MidiMap ReadMap(const std::string& text)
{
    MidiMap map;
    if (!text.empty())
    {
        std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
        map.Read(file, Lookup());
        std::fclose(file);
    }
    return map;
}

// One edit: the file text before, the binding slot to edit, the line to write for it, a parameter
// that limits a removal, and the text expected after.
struct EditCase
{
    const char* name;
    std::string before;
    MidiBindingKind kind;
    int number;
    std::string newLine; // empty: remove
    // -1 lets a removal drop the slot whatever it binds; otherwise the slot is only dropped when
    // its binding is that parameter.
    int onlyParameter;
    std::string after;
};

class MapTextEdit : public ::testing::TestWithParam<EditCase>
{
};

// The text is as expected, and reading it gives the old bindings with only the edited one
// changed.
TEST_P(MapTextEdit, ChangesOnlyThatBindingAndKeepsTheRest)
{
    const EditCase& c = GetParam();
    const std::string after =
        MidiMapText::WithBinding(c.before, c.kind, c.number, c.newLine, c.onlyParameter, Lookup());
    EXPECT_EQ(after, c.after);

    // Builds the expected map from the old text: the edited slot takes what the new line reads as,
    // keeps its old binding when the removal names another parameter, or else stays as a default,
    // unbound entry.
    MidiMap expected = ReadMap(c.before);
    MidiMapEntry entry;
    if (!c.newLine.empty())
    {
        const MidiMap line = ReadMap(c.newLine);
        entry = line.Binding(c.kind, c.number);
        ASSERT_TRUE(entry.IsBound()) << "the new line itself binds";
    }
    else if (c.onlyParameter >= 0 &&
             expected.Binding(c.kind, c.number).parameter != c.onlyParameter)
    {
        entry = expected.Binding(c.kind, c.number);
    }
    expected.Set(c.kind, c.number, entry);
    // Reading the new text back and comparing whole maps proves that every other binding survived
    // the edit.
    EXPECT_TRUE(ReadMap(after).SameAs(expected));
}

// The cc64 lies past the bytes the reader keeps of a line, so this line binds nothing and the
// writer must append a new line rather than rewrite it.
const std::string kLongLine = "Record" + std::string(130, ' ') + "cc64\n";

// Worked rows: for the same controller the first line that binds is rewritten and later binding
// lines are deleted while blank lines stay; an appended line copies the file's CRLF endings, and a
// file without a final line feed gets one before the append.
INSTANTIATE_TEST_SUITE_P(
    MidiMap, MapTextEdit,
    ::testing::Values(
        EditCase{"EmptyFile", "", kCc, 20, "Dry cc20:3", -1, "Dry cc20:3\n"},
        EditCase{"ReplacedInPlaceKeepingItsComment", "; top\nRecord cc64\t; sustain\nUndo k36\n",
                 kCc, 64, "Undo cc64", -1, "; top\nUndo cc64\t; sustain\nUndo k36\n"},
        EditCase{"LaterLinesForTheSameControllerGo", "Record cc64\n\nRedo cc 64:2\n", kCc, 64,
                 "Undo cc64", -1, "Undo cc64\n\n"},
        EditCase{"LinesTheReaderSkipsStay", "Bogus cc64\nRecord cc 200\nRecord cc64\n", kCc, 64,
                 "Undo cc64", -1, "Bogus cc64\nRecord cc 200\nUndo cc64\n"},
        EditCase{"NoFinalLineFeed", "Undo k36", kCc, 20, "Dry cc20", -1, "Undo k36\nDry cc20\n"},
        EditCase{"WindowsLineEndsKept", "; pads\r\nUndo k36\r\n", kCc, 20, "Dry cc20", -1,
                 "; pads\r\nUndo k36\r\nDry cc20\r\n"},
        EditCase{"NotesAndControllersApart", "Undo k64\n", kCc, 64, "Record cc64", -1,
                 "Undo k64\nRecord cc64\n"},
        EditCase{"NonAsciiCommentKept",
                 "Record cc64 ; p\xC3\xA9"
                 "dale\n",
                 kCc, 64, "Undo cc64", -1,
                 "Undo cc64 ; p\xC3\xA9"
                 "dale\n"},
        EditCase{"BindingPastTheStoredBytesIsNoBinding", kLongLine, kCc, 64, "Undo cc64", -1,
                 kLongLine + "Undo cc64\n"},
        EditCase{"Removed", "Record cc64 ; gone\nUndo k36\n", kCc, 64, "", -1, "Undo k36\n"},
        EditCase{"ForgetOnlyTouchesThatParameter", "Record cc64\nUndo cc64\n", kCc, 64, "", kRecord,
                 "Undo cc64\n"},
        EditCase{"ForgettingWhatIsNotThereChangesNothing", "; nothing\nUndo k36\n", kNote, 40, "",
                 kUndo, "; nothing\nUndo k36\n"}),
    [](const ::testing::TestParamInfo<EditCase>& p) { return std::string(p.param.name); });

// Middle C (60) is C3, so the octave is note/12 - 2: 61 gives 5 - 2 = 3 and pitch class 1, "C#3";
// 0 is "C-2", 127 is "G8", and 128 is out of range and gives "?".
TEST(MidiBindingText, NamesNotesWithMiddleCAsC3)
{
    const std::pair<int, const char*> cases[] = {{0, "C-2"},  {1, "C#-2"}, {59, "B2"}, {60, "C3"},
                                                 {61, "C#3"}, {127, "G8"}, {128, "?"}};
    for (const auto& [note, name] : cases)
    {
        EXPECT_EQ(MidiBindingText::NoteName(note), name) << note;
    }
}

// A mask with a single bit names its channel (1u << 15 is ch 16), the all-channels mask reads "any
// channel", and several bits (3u) read "some channels". MapLine leaves off the channel suffix for
// all channels, and the mask read from "k48:10" writes back as ":10".
TEST(MidiBindingText, DescribesAndWritesBindingsTheWayTheFileReadsThem)
{
    EXPECT_EQ(MidiBindingText::Describe(kCc, 64, 1u), "CC 64 ch 1");
    EXPECT_EQ(MidiBindingText::Describe(kCc, 7, 1u << 15), "CC 7 ch 16");
    EXPECT_EQ(MidiBindingText::Describe(kNote, 60, MidiMapEntry::kAllChannels),
              "Note C3 any channel");
    EXPECT_EQ(MidiBindingText::Describe(kNote, 36, 3u), "Note C1 some channels");
    EXPECT_EQ(MidiBindingText::MapLine("Record", kCc, 64, 1u), "Record cc64:1");
    EXPECT_EQ(MidiBindingText::MapLine("Undo", kNote, 36, MidiMapEntry::kAllChannels), "Undo k36");
    const MidiMap map = ReadMap("T1_Start k48:10\n");
    EXPECT_EQ(MidiBindingText::MapLine("T1_Start", kNote, 48, map.Note(48).channels),
              "T1_Start k48:10");
}

// ---------------------------------------------------------------------------------------------
// Bytes for the saved state

const char kBindings[] = "Record cc64\nUndo k36:3\nT1_Start K 48 : 10\nLyrsView k50\nDry cc7:16\n";

// Saves the five bindings of kBindings, which mix controllers and notes, one-channel and
// all-channel masks, and an internal parameter name.
std::vector<uint8_t> SavedBindings()
{
    return MidiBindingsCodec::Save(ReadMap(kBindings), Parameters());
}

// Load replaces the whole map: the Redo on cc1 from before is gone afterwards, and loading a save
// of an empty map clears every binding.
TEST(MidiBindingsCodec, RoundTripsEveryBinding)
{
    const std::vector<uint8_t> bytes = SavedBindings();
    MidiMap loaded = ReadMap("Redo cc1\n");
    ASSERT_TRUE(MidiBindingsCodec::Load(bytes.data(), bytes.size(), loaded, Parameters()));
    EXPECT_TRUE(loaded.SameAs(ReadMap(kBindings))) << "what was there before is replaced";

    const std::vector<uint8_t> none = MidiBindingsCodec::Save(MidiMap(), Parameters());
    ASSERT_TRUE(MidiBindingsCodec::Load(none.data(), none.size(), loaded, Parameters()));
    EXPECT_TRUE(loaded.SameAs(MidiMap())) << "a state without bindings clears them";
}

// Every proper prefix of the save, from zero bytes up, must be refused and leave the map exactly
// as it was; null data with a nonzero size is refused too.
TEST(MidiBindingsCodec, EveryTruncationIsRefusedAndChangesNothing)
{
    const std::vector<uint8_t> bytes = SavedBindings();
    const MidiMap before = ReadMap("Redo cc1\n");
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        MidiMap map = before;
        EXPECT_FALSE(MidiBindingsCodec::Load(bytes.data(), size, map, Parameters())) << size;
        EXPECT_TRUE(map.SameAs(before)) << size;
    }
    MidiMap map;
    EXPECT_FALSE(MidiBindingsCodec::Load(nullptr, 10, map, Parameters()));
}

// Header: 4 tag bytes, version, count (2). First record (controller 7 on channel 16 to Dry):
// kind at 7, number at 8, mask at 9-10, name length at 11, name from 12.
constexpr std::size_t kAppend = static_cast<std::size_t>(-1);

// One damaged save: value is written at offset, or appended as an extra byte when offset is
// kAppend.
struct Corruption
{
    const char* name;
    std::size_t offset;
    uint8_t value;
};

class MidiBindingsCorrupt : public ::testing::TestWithParam<Corruption>
{
};

TEST_P(MidiBindingsCorrupt, IsRefusedWhole)
{
    std::vector<uint8_t> bytes = SavedBindings();
    // These checks pin the layout the offsets below rely on; if Save orders its records
    // differently, the test stops here instead of corrupting the wrong byte.
    ASSERT_EQ(bytes[7], 1) << "the first record is a controller";
    ASSERT_EQ(bytes[8], 7);
    const Corruption& c = GetParam();
    if (c.offset == kAppend)
    {
        bytes.push_back(c.value);
    }
    else
    {
        bytes[c.offset] = c.value;
    }
    const MidiMap before = ReadMap("Redo cc1\n");
    MidiMap map = before;
    // Any damaged byte must make the whole load fail with no partial update, so the map still
    // matches its earlier contents.
    EXPECT_FALSE(MidiBindingsCodec::Load(bytes.data(), bytes.size(), map, Parameters()));
    EXPECT_TRUE(map.SameAs(before));
}

// The count sits low byte first at offsets 5 and 6, as the hand-built blob below writes it:
// setting byte 5 to 1 leaves records unread after the count, and setting byte 6 to 0xFF claims far
// more records than follow.
INSTANTIATE_TEST_SUITE_P(
    MidiMap, MidiBindingsCorrupt,
    ::testing::Values(Corruption{"Tag", 0, 'X'}, Corruption{"Version", 4, 2},
                      Corruption{"CountTooHigh", 6, 0xFF}, Corruption{"CountTooLow", 5, 1},
                      Corruption{"Kind", 7, 3}, Corruption{"Number", 8, 128},
                      Corruption{"NoChannel", 10, 0}, Corruption{"TwoChannels", 9, 3},
                      Corruption{"NameEmpty", 11, 0}, Corruption{"NameTooLong", 11, 33},
                      Corruption{"NameBlank", 12, ' '}, Corruption{"NameSemicolon", 12, ';'},
                      Corruption{"TrailingByte", kAppend, 0}),
    [](const ::testing::TestParamInfo<Corruption>& p) { return std::string(p.param.name); });

TEST(MidiBindingsCodec, SameControllerTwiceIsRefusedAndUnknownNamesAreDropped)
{
    // A controller record in the layout above: kind 1, the number, a mask of 0xFF 0xFF, the name
    // length, then the name's bytes.
    const auto record = [](uint8_t number, const std::string& name)
    {
        std::vector<uint8_t> r = {1, number, 0xFF, 0xFF, static_cast<uint8_t>(name.size())};
        for (const char c : name)
        {
            r.push_back(static_cast<uint8_t>(c));
        }
        return r;
    };
    const auto blob = [](const std::vector<std::vector<uint8_t>>& records)
    {
        // A header with the tag bytes, version 1 and the record count, low byte first.
        std::vector<uint8_t> b = {'S', 'v', 'M', 'B', 1, static_cast<uint8_t>(records.size()), 0};
        for (const auto& r : records)
        {
            b.insert(b.end(), r.begin(), r.end());
        }
        return b;
    };
    MidiMap map;
    const auto twice = blob({record(5, "Undo"), record(5, "Redo")});
    // Two records for controller 5 make the whole state invalid, not just the second record.
    EXPECT_FALSE(MidiBindingsCodec::Load(twice.data(), twice.size(), map, Parameters()));
    const auto later = blob({record(5, "LaterVersionParam"), record(6, "redo")});
    // A name the parameters do not know is skipped while the rest still load, and "redo" resolves
    // to kRedo, so names match in any case.
    ASSERT_TRUE(MidiBindingsCodec::Load(later.data(), later.size(), map, Parameters()));
    EXPECT_FALSE(map.Controller(5).IsBound());
    EXPECT_EQ(map.Controller(6).parameter, kRedo);
}
} // namespace
