// The map file reader against the looper's real parameter names: each row is a map file and the
// bindings it must leave; every controller and note not listed must stay unbound.
#include "tests/support/LooperParameters.h"

#include "core/MidiMap.h"
#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// One expected binding: the kind and number it sits on, the parameter index it must carry and its
// channel mask, where channel n is bit n-1 (channel 1 is 0x0001, channel 10 is 0x0200, channel 16
// is 0x8000).
struct Binding
{
    MidiBindingKind kind;
    int number;
    int parameter;
    uint32_t channels;
};

// One row: label names the generated test, text is the whole map file and bindings lists every
// binding the file must leave; any kind and number not listed must read as parameter -1 with mask
// 0.
struct MapCase
{
    const char* label;
    std::string text;
    std::vector<Binding> bindings;
};

constexpr uint32_t kAll = MidiMapEntry::kAllChannels;
constexpr auto kCc = MidiBindingKind::Controller;
constexpr auto kNote = MidiBindingKind::Note;

// Reads text through an in-memory stream, resolving names against one LooperParameters kept static
// so every call shares it. If no stream can be made, the failure is recorded and an empty map is
// returned.
MidiMap ReadMap(const std::string& text)
{
    static const LooperParameters parameters;
    MidiMap map;
    // fmemopen cannot open an empty buffer, so the empty file gets a real (empty) stream.
    std::FILE* file =
        text.empty() ? std::tmpfile() : fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
    // returning void; the branch below copes with the missing file instead.
    EXPECT_NE(file, nullptr);
    if (file != nullptr)
    {
        map.Read(file, [](const char* name) { return MidiMap::ParameterNamed(parameters, name); });
        std::fclose(file);
    }
    return map;
}

std::string LongLine()
{
    // The binding lies past the 128 stored bytes, so the line binds nothing; the next line still
    // reads.
    return "Record" + std::string(130, ' ') + "cc5\nUndo cc6\n";
}

class MidiMapFile : public ::testing::TestWithParam<MapCase>
{
};

// Walks every number below kSize for both kinds, so a stray extra binding fails as surely as a
// missing one.
TEST_P(MidiMapFile, BindsExactlyTheListedNumbers)
{
    const MapCase& c = GetParam();
    const MidiMap map = ReadMap(c.text);
    for (int n = 0; n < MidiMap::kSize; ++n)
    {
        for (MidiBindingKind kind : {kCc, kNote})
        {
            const MidiMapEntry& entry = kind == kCc ? map.Controller(n) : map.Note(n);
            // Starts as unbound (parameter -1, mask 0); a matching row replaces it, and with
            // duplicates the last row wins.
            Binding expected{kind, n, -1, 0};
            for (const Binding& b : c.bindings)
            {
                if (b.kind == kind && b.number == n)
                {
                    expected = b;
                }
            }
            // Tags any failure below with the kind and number being checked.
            SCOPED_TRACE(std::string(kind == kCc ? "controller " : "note ") + std::to_string(n));
            EXPECT_EQ(entry.parameter, expected.parameter);
            EXPECT_EQ(entry.channels, expected.channels);
        }
    }
}

// Worked rows: "00064" counts only its first four digits, "0006", so controller 6 binds; "1234567"
// gives 1234, above 127, so nothing binds; "key36" stops the number at the letters and binds note
// 0. The NUL row builds its string with an explicit length of 19 so the NUL stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Lines, MidiMapFile,
    ::testing::Values(
        MapCase{"ControllerOnChannel1", "Record cc64:1\n", {{kCc, 64, kRecord, 0x0001}}},
        MapCase{"NoteOnAllChannels", "Undo k36\n", {{kNote, 36, kUndo, kAll}}},
        MapCase{"BlanksAndComment",
                "T1_Start K 48 : 10 ; track 1\n",
                {{kNote, 48, kTrackStartFirst, 0x0200}}},
        MapCase{"TabsEverywhere", "\tUndo\tcc\t7\t:\t2\n", {{kCc, 7, kUndo, 0x0002}}},
        MapCase{"NumberAbove127", "Undo cc 200\n", {}},
        MapCase{"OnlyFourDigitsCount", "Undo cc 1234567\n", {}},
        MapCase{"FifthDigitSkipped", "Undo cc 00064\n", {{kCc, 6, kUndo, kAll}}},
        MapCase{"ChannelAbove16MeansAll", "Undo cc7:17\n", {{kCc, 7, kUndo, kAll}}},
        MapCase{"ChannelZeroMeansAll", "Undo k36:0\n", {{kNote, 36, kUndo, kAll}}},
        MapCase{"Channel16", "Undo k36:16\n", {{kNote, 36, kUndo, 0x8000}}},
        MapCase{"NameInAnyCase",
                "undo k 36\nREDO Cc 9\n",
                {{kNote, 36, kUndo, kAll}, {kCc, 9, kRedo, kAll}}},
        MapCase{"LettersAfterKGiveNoteZero", "Undo key36\n", {{kNote, 0, kUndo, kAll}}},
        MapCase{"CommentAfterBinding", "Panic cc 120 ; all off\n", {{kCc, 120, kPanic, kAll}}},
        MapCase{"SecondLineWins", "Undo cc20\nRedo cc20\n", {{kCc, 20, kRedo, kAll}}},
        MapCase{"ByteOrderMark", "\xEF\xBB\xBFRecord cc64\n", {{kCc, 64, kRecord, kAll}}},
        MapCase{"LastLineWithoutLineFeed",
                "Undo k1\nRecord cc64",
                {{kNote, 1, kUndo, kAll}, {kCc, 64, kRecord, kAll}}},
        MapCase{"CarriageReturnsDropped", "Rec\rord c\rc6\r4\r\n", {{kCc, 64, kRecord, kAll}}},
        MapCase{"HighByteEndsTheLine",
                "Record cc6\x80"
                "4\nUndo k2\n",
                {{kCc, 6, kRecord, kAll}, {kNote, 2, kUndo, kAll}}},
        MapCase{"InternalParameters",
                "LyrsView k10\nT4_Insp cc11\n",
                {{kNote, 10, kLayersView, kAll}, {kCc, 11, kInspectFirst + 3, kAll}}},
        MapCase{"SkippedLines",
                "; Record cc1\n\n   \nNoSuchName cc2\nRecord 3\nRecord\ncc 4\nUndo x5\n"
                "RecordRecordRecordRecordRecord cc6\n",
                {}},
        MapCase{"LongLineCut", LongLine(), {{kCc, 6, kUndo, kAll}}},
        MapCase{"NulByteCutsTheLine",
                std::string("Undo\0 cc3\nRedo cc4\n", 19),
                {{kCc, 4, kRedo, kAll}}},
        MapCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<MapCase>& row) { return std::string(row.param.label); });

// Numbers outside 0..127 must read as unbound rather than reach past the table, while the edges 0
// and 127, bound on all channels, accept any channel argument.
TEST(MidiMapLookup, OutOfRangeNumbersAreUnbound)
{
    const MidiMap map = ReadMap("Undo cc0\nUndo k127\n");
    for (int number : {-1, 128, 255, 1 << 20})
    {
        EXPECT_EQ(map.Controller(number).parameter, -1);
        EXPECT_FALSE(map.Note(number).Accepts(0));
    }
    EXPECT_TRUE(map.Controller(0).Accepts(15));
    EXPECT_TRUE(map.Note(127).Accepts(0));
}

// A load that fails, whether from an empty path or from a missing file, returns false and binds
// nothing; the lookup returning 0 is never the cause.
TEST(MidiMapLookup, MissingFileLeavesNoBindings)
{
    MidiMap map;
    EXPECT_FALSE(map.Load("", [](const char*) { return 0; }));
    EXPECT_FALSE(map.Load("/nonexistent/SovelMidiMap.ini", [](const char*) { return 0; }));
    EXPECT_EQ(map.Controller(0).parameter, -1);
}
} // namespace
