/*
 * Parses performance-script text into ScriptEvents. Parse splits the text into lines and cuts each
 * one at '#'. ParseLine reads a time word, then an action word and its arguments. Errors are
 * collected through Fail with their line numbers, and parsing goes on so that every bad line is
 * reported. Events replace the previous ones only when no line failed. LoadFile reads the whole
 * file and hands it to Parse.
 */
#include "PerformanceScript.h"

#include "TextParsing.h"

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace TextParsing;

namespace
{
// The suffixes are tried in order: "bar", then "smp", then an optional "s", then bare seconds.
// "2.5bar" sets bars to 2.5, "66150smp" sets samples, and both "1.5s" and "1.5" set seconds to
// 1.5. The bars test is written as !(bars >= 0.0), which also rejects NaN.
bool ParseTime(const std::string& word, ScriptEvent& event)
{
    constexpr std::string_view kSamplesSuffix = "smp";
    constexpr std::string_view kBarsSuffix = "bar";
    std::string_view text = word;
    // The size test requires a number before the suffix, so a bare "bar" falls through to the
    // seconds parse and fails there.
    if (text.size() > kBarsSuffix.size() && text.ends_with(kBarsSuffix))
    {
        text.remove_suffix(kBarsSuffix.size());
        if (!ParseDouble(text, event.bars) || !(event.bars >= 0.0) || event.bars > 1.0e6)
        {
            return false;
        }
        event.timeInBars = true;
        return true;
    }
    if (text.size() > kSamplesSuffix.size() && text.ends_with(kSamplesSuffix))
    {
        int64_t samples = 0;
        text.remove_suffix(kSamplesSuffix.size());
        if (!ParseInt(text, samples) || samples < 0)
        {
            return false;
        }
        event.timeInSamples = true;
        event.samples = samples;
        return true;
    }
    // Requires more than one character, so a lone "s" is not stripped down to an empty number.
    if (text.size() > 1 && text.back() == 's')
    {
        text.remove_suffix(1);
    }
    double seconds = 0.0;
    if (!ParseDouble(text, seconds) || seconds < 0.0)
    {
        return false;
    }
    event.seconds = seconds;
    return true;
}

// Decides between index and name for "set": "12" is an index, while "12a" and "-1" are names.
bool IsAllDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

bool PerformanceScript::Parse(const std::string& text)
{
    // Cleared first, so a failed Parse leaves Events() empty even after an earlier Parse
    // succeeded.
    mEvents.clear();
    mErrors.clear();
    // Events collect in this local vector and move into mEvents only when the whole text parsed.
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        // A '#' anywhere cuts the rest of the line, including inside a parameter name.
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
        {
            line.erase(comment);
        }
        // The result is ignored: failures are already recorded in mErrors, and the loop goes on so
        // that later lines are checked too.
        ParseLine(line, lineNumber, events);
    }
    if (!mErrors.empty())
    {
        return false;
    }
    mEvents = std::move(events);
    return true;
}

bool PerformanceScript::LoadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        mEvents.clear();
        mErrors = {{0, "cannot open " + path}};
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str());
}

std::string PerformanceScript::ErrorText() const
{
    std::string text;
    for (const ScriptError& error : mErrors)
    {
        text += "line " + std::to_string(error.line) + ": " + error.message + "\n";
    }
    return text;
}

void PerformanceScript::Fail(int lineNumber, const std::string& message)
{
    mErrors.push_back({lineNumber, message});
}

bool PerformanceScript::ParseLine(const std::string& line, int lineNumber,
                                  std::vector<ScriptEvent>& events)
{
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty())
    {
        return true;
    }
    ScriptEvent event;
    event.line = lineNumber;
    if (!ParseTime(words[0], event))
    {
        Fail(lineNumber,
             "bad time \"" + words[0] + "\" (seconds, samples with \"smp\" or bars with \"bar\")");
        return false;
    }
    if (words.size() < 2)
    {
        Fail(lineNumber, "missing action after the time");
        return false;
    }
    const std::string action = Lowercase(words[1]);
    const size_t argumentCount = words.size() - 2;
    if (action == "set")
    {
        // The value is always the last word, and the name is every word between "set" and it. "1
        // set Filter Cutoff 0.5" gives the name "Filter Cutoff" and the value 0.5.
        if (argumentCount < 2 || !ParseDouble(words.back(), event.value) || event.value < 0.0 ||
            event.value > 1.0)
        {
            Fail(lineNumber, "usage: <time> set <parameter> <normalized value 0..1>");
            return false;
        }
        std::string name = words[2];
        for (size_t i = 3; i + 1 < words.size(); ++i)
        {
            name += " " + words[i];
        }
        int64_t index = 0;
        // The bound keeps the cast to int in range. An all-digit name of 1000000 or more is kept
        // as a name instead.
        if (IsAllDigits(name) && ParseInt(name, index) && index < 1000000)
        {
            event.parameterIndex = static_cast<int>(index);
        }
        else
        {
            event.parameterName = name;
        }
        event.action = ScriptAction::SetParameter;
    }
    else if (action == "midi")
    {
        int bytes[3] = {0, 0, 0};
        // With two arguments, bytes[2] stays 0, so the event always carries three bytes.
        bool valid = argumentCount == 2 || argumentCount == 3;
        for (size_t i = 0; valid && i < argumentCount; ++i)
        {
            valid = ParseByte(words[2 + i], bytes[i]);
        }
        // A channel or system status byte first, then data bytes below 128.
        if (!valid || bytes[0] < 0x80 || bytes[1] > 127 || bytes[2] > 127)
        {
            Fail(lineNumber, "usage: <time> midi <status 0x80..0xff> <data1> [<data2>]");
            return false;
        }
        event.action = ScriptAction::Midi;
        for (int i = 0; i < 3; ++i)
        {
            event.midi[i] = static_cast<uint8_t>(bytes[i]);
        }
    }
    else if (action == "transport")
    {
        const std::string state = argumentCount >= 1 ? Lowercase(words[2]) : "";
        // Locate needs exactly two arguments and a position from 0 to 1e6 bars. Anything else must
        // be play or stop with exactly one argument.
        const bool locate = state == "locate" && argumentCount == 2 &&
                            ParseDouble(words[3], event.value) && event.value >= 0.0 &&
                            event.value <= 1.0e6;
        if (!locate && (argumentCount != 1 || (state != "play" && state != "stop")))
        {
            Fail(lineNumber, "usage: <time> transport play|stop|locate <bars from the song start>");
            return false;
        }
        event.action = locate            ? ScriptAction::TransportLocate
                       : state == "play" ? ScriptAction::TransportPlay
                                         : ScriptAction::TransportStop;
    }
    else if (action == "chunk")
    {
        const std::string verb = argumentCount == 2 ? Lowercase(words[2]) : "";
        if (verb != "save" && verb != "load")
        {
            Fail(lineNumber, "usage: <time> chunk save|load <file>");
            return false;
        }
        event.action = verb == "save" ? ScriptAction::ChunkSave : ScriptAction::ChunkLoad;
        event.path = words[3];
    }
    else if (action == "export")
    {
        if (argumentCount != 1)
        {
            Fail(lineNumber, "usage: <time> export <folder>");
            return false;
        }
        event.action = ScriptAction::ExportLoops;
        event.path = words[2];
    }
    else if (action == "program")
    {
        int64_t program = 0;
        // Program numbers are limited to 0..1048576 (1 << 20).
        if (argumentCount != 1 || !ParseInt(words[2], program) || program < 0 || program > 1 << 20)
        {
            Fail(lineNumber, "usage: <time> program <number>");
            return false;
        }
        event.action = ScriptAction::Program;
        // The program number travels in value as a double, which ScriptPlayer casts back for
        // effSetProgram.
        event.value = static_cast<double>(program);
    }
    else
    {
        Fail(lineNumber, "unknown action \"" + words[1] + "\"");
        return false;
    }
    events.push_back(std::move(event));
    return true;
}
