/*
 * Checks the parser for performance scripts. Each line holds a time and an action; a bare time is
 * in seconds, and the suffixes s, smp and bar select the unit. Each event keeps its source line,
 * and SampleTime turns its time into samples from the host rate and the samples in a bar. One bad
 * line must reject the whole script, leaving no events and a single error that names the line. A
 * file that cannot be read must fail with an error text.
 */
#include "PerformanceScript.h"

#include <gtest/gtest.h>

#include <cctype>

namespace
{
TEST(PerformanceScript, ParsesEveryActionWithItsArguments)
{
    PerformanceScript script;
    ASSERT_TRUE(script.Parse("# a comment line\n"
                             "\n"
                             "0.5 set Low-Mid Freq 0.25   # names may hold spaces\n"
                             "1s set 7 1\n"
                             "44100smp midi 0x90 60 100\n"
                             "2 midi 192 5\n"
                             "3 transport stop\n"
                             "3.5 TRANSPORT Play\n"
                             "4 chunk save state.bin\n"
                             "4.5 chunk load state.bin\n"
                             "5 program 2\n"
                             "6 export out/loops\n"
                             "1.3bar transport locate 17.25\n"))
        << script.ErrorText();
    // The comment line and the blank line produce no events, so eleven action lines give eleven
    // events.
    const std::vector<ScriptEvent>& events = script.Events();
    ASSERT_EQ(events.size(), 11u);

    EXPECT_EQ(events[0].action, ScriptAction::SetParameter);
    EXPECT_EQ(events[0].parameterName, "Low-Mid Freq");
    EXPECT_DOUBLE_EQ(events[0].value, 0.25);
    EXPECT_EQ(events[0].line, 3);
    // A bare 0.5 is seconds: 0.5 times 48000 gives 24000.
    EXPECT_EQ(events[0].SampleTime(48000.0, 96000.0), 24000);

    // A numeric name is taken as a parameter index, which leaves the name empty.
    EXPECT_TRUE(events[1].parameterName.empty());
    EXPECT_EQ(events[1].parameterIndex, 7);
    EXPECT_EQ(events[1].SampleTime(48000.0, 96000.0), 48000);

    EXPECT_EQ(events[2].action, ScriptAction::Midi);
    EXPECT_EQ(events[2].SampleTime(96000.0, 96000.0), 44100) << "a sample time ignores the rate";
    // Bytes may be written in hex, like this one, or in decimal, like the 192 of the next event.
    EXPECT_EQ(events[2].midi[0], 0x90);
    EXPECT_EQ(events[2].midi[1], 60);
    EXPECT_EQ(events[2].midi[2], 100);
    EXPECT_EQ(events[3].midi[0], 192);
    EXPECT_EQ(events[3].midi[2], 0) << "a two-byte message gets a zero third byte";

    EXPECT_EQ(events[4].action, ScriptAction::TransportStop);
    EXPECT_EQ(events[5].action, ScriptAction::TransportPlay);
    EXPECT_EQ(events[6].action, ScriptAction::ChunkSave);
    EXPECT_EQ(events[6].path, "state.bin");
    EXPECT_EQ(events[7].action, ScriptAction::ChunkLoad);
    EXPECT_EQ(events[8].action, ScriptAction::Program);
    // The program number is kept in the same value field that set uses.
    EXPECT_DOUBLE_EQ(events[8].value, 2.0);
    EXPECT_EQ(events[9].action, ScriptAction::ExportLoops);
    EXPECT_EQ(events[9].path, "out/loops");
    EXPECT_EQ(events[10].action, ScriptAction::TransportLocate);
    EXPECT_DOUBLE_EQ(events[10].value, 17.25);
    EXPECT_EQ(events[10].SampleTime(48000.0, 96000.0), 124800) << "1.3 bars of 96000 samples";
}

// One faulty line: text is inserted into a script, and why explains the fault and also names the
// test case.
struct BadLine
{
    const char* text;
    const char* why;
};

// Gives gtest a printer for BadLine, so failure messages show the line text.
void PrintTo(const BadLine& line, std::ostream* out)
{
    *out << '"' << line.text << '"';
}

class PerformanceScriptBadLine : public ::testing::TestWithParam<BadLine>
{
};

TEST_P(PerformanceScriptBadLine, RejectsTheWholeScriptAndNamesTheLine)
{
    PerformanceScript script;
    const std::string text = std::string("0 set Wet 0.5\n") + GetParam().text + "\n";
    EXPECT_FALSE(script.Parse(text)) << GetParam().why;
    EXPECT_TRUE(script.Events().empty()) << "no half scripts";
    ASSERT_EQ(script.Errors().size(), 1u);
    EXPECT_EQ(script.Errors()[0].line, 2);
}

// Each case breaks one rule: time, action, value range, MIDI byte layout, transport state, chunk
// verb, export folder or program number.
INSTANTIATE_TEST_SUITE_P(
    Lines, PerformanceScriptBadLine,
    ::testing::Values(
        BadLine{"-1 set Wet 0.5", "negative time"},
        BadLine{"abc set Wet 0.5", "time is not a number"},
        BadLine{"1.5smp set Wet 0.5", "fractional samples"}, BadLine{"1", "time without an action"},
        BadLine{"1 jump", "unknown action"}, BadLine{"1 set Wet", "set without a value"},
        BadLine{"1 set Wet 1.5", "value above 1"}, BadLine{"1 set Wet -0.1", "value below 0"},
        BadLine{"1 set Wet nan", "value not finite"},
        BadLine{"1 midi 60 100 100", "data byte where the status belongs"},
        BadLine{"1 midi 0x90 128 1", "data byte above 127"}, BadLine{"1 midi 0x90", "no data byte"},
        BadLine{"1 midi 0x90 1 2 3", "too many bytes"},
        BadLine{"1 midi 0x190 1 2", "status above 255"},
        BadLine{"1 transport rewind", "unknown transport state"},
        BadLine{"1 transport locate", "locate without a position"},
        BadLine{"1 transport locate -2", "negative position"},
        BadLine{"-1bar set Wet 0.5", "negative bar time"},
        BadLine{"1 chunk save", "chunk without a file"},
        BadLine{"1 chunk swap f", "unknown chunk verb"},
        BadLine{"1 export", "export without a folder"},
        BadLine{"1 program -1", "negative program"}),
    [](const ::testing::TestParamInfo<BadLine>& paramInfo)
    {
        // Test names must be identifiers, so each non-alphanumeric character of why becomes '_':
        // "negative time" gives negative_time. The cast to unsigned char keeps isalnum defined for
        // every byte.
        std::string name = paramInfo.param.why;
        for (char& c : name)
        {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// A path that does not exist must make LoadFile fail and leave an error text.
TEST(PerformanceScript, MissingFileIsAnError)
{
    PerformanceScript script;
    EXPECT_FALSE(script.LoadFile("/nonexistent/performance.txt"));
    EXPECT_FALSE(script.ErrorText().empty());
}
} // namespace
