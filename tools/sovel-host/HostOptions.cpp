/*
 * Turns the command line into a HostOptions record. argv[1] is the command, argv[2] the plug-in
 * path, and each later argument is matched against tables of flags, text options and bounded
 * numbers. Options with structured values (--io, --signature, --loop and the editor gestures) are
 * handled separately. Options that take a value consume the next argument, and a repeated option
 * overwrites the earlier value, except that gestures accumulate in order. Parsing stops at the
 * first unknown or bad option and leaves a message in error.
 */
#include "HostOptions.h"

#include <cmath>

#include "TextParsing.h"

using namespace TextParsing;

namespace
{
// Accepts exactly count comma-separated integers, each from 0 to 32767: "10,20" with count 2 gives
// {10, 20}. out is cleared only after the field count matches.
bool ParsePoints(const std::string& text, size_t count, std::vector<int>& out)
{
    const std::vector<std::string> fields = SplitOn(text, ',');
    if (fields.size() != count)
    {
        return false;
    }
    out.clear();
    for (const std::string& field : fields)
    {
        int64_t value = 0;
        if (!ParseInt(field, value) || value < 0 || value > 32767)
        {
            return false;
        }
        out.push_back(static_cast<int>(value));
    }
    return true;
}

// "2-8" or "2" (same count in and out is not assumed: "2" means outputs only).
bool ParseChannelConfig(const std::string& text, int& inputs, int& outputs)
{
    // Both counts must be integers from 0 to 64. inputs and outputs are written only when both
    // parse, so "2-8" sets 2 and 8 and a bad value leaves them unchanged.
    const std::vector<std::string> fields = SplitOn(text, '-');
    int64_t in = 0;
    int64_t out = 0;
    if (fields.size() != 2 || !ParseInt(fields[0], in) || !ParseInt(fields[1], out) || in < 0 ||
        out < 0 || in > 64 || out > 64)
    {
        return false;
    }
    inputs = static_cast<int>(in);
    outputs = static_cast<int>(out);
    return true;
}
} // namespace

const char* HostOptions::Usage()
{
    return "usage: sovel-host info|render|editor PLUGIN.so [options]\n"
           "\n"
           "  info     the effect record, parameters, programs, pins and can-do answers\n"
           "  render   process audio offline, one WAV per output pair, levels on stdout\n"
           "  editor   open the plug-in's editor in a window of its own\n"
           "\n"
           "host:    --product NAME  --vendor-version N  --no-time-info  --stopped  --tempo BPM\n"
           "         --signature N/D  --start BAR  --loop BAR:BAR   (bars from the song start)\n"
           "audio:   --in FILE | --signal "
           "sine[:HZ[:AMP]]|burst[:S]|noise[:AMP]|impulse|silence|groove\n"
           "         --seconds S  --tail S  --rate HZ  --block N  --double  --io IN-OUT\n"
           "         --script FILE  --out PREFIX  --png  --midi-out FILE  --automation-out FILE\n"
           "editor:  --seconds S  --screenshot FILE.png  --click X,Y  --right-click X,Y  "
           "--drag X1,Y1,X2,Y2  --audio\n";
}

bool HostOptions::Parse(int argc, const char* const* argv, std::string& error)
{
    // Command and plug-in path are positional and must come before any option.
    if (argc < 3)
    {
        error = "missing command or plug-in";
        return false;
    }
    command = argv[1];
    pluginPath = argv[2];
    if (command != "info" && command != "render" && command != "editor")
    {
        error = "unknown command \"" + command + "\"";
        return false;
    }
    struct Switch
    {
        const char* name;
        bool* target;
        bool value;
    };
    struct Text
    {
        const char* name;
        std::string* target;
    };
    struct Number
    {
        const char* name;
        double* target;
        double minimum;
        double maximum;
    };
    // Block size and vendor version go through the number table as doubles and are truncated to
    // integers after every option is read, so --block 512.9 gives 512. The bounds keep both casts
    // within int and int32_t.
    double vendorVersion = identity.vendorVersion;
    double block = blockSize;
    // Each switch stores a fixed value: --stopped sets transportPlaying to false, --double sets
    // doublePrecision to true.
    const Switch switches[] = {{"--no-time-info", &timeInfo, false},
                               {"--stopped", &transportPlaying, false},
                               {"--double", &doublePrecision, true},
                               {"--png", &pictures, true},
                               {"--audio", &editorAudio, true}};
    const Text texts[] = {{"--product", &identity.product},
                          {"--in", &inputPath},
                          {"--signal", &signal},
                          {"--script", &scriptPath},
                          {"--out", &outPrefix},
                          {"--midi-out", &midiOutPath},
                          {"--automation-out", &automationOutPath},
                          {"--screenshot", &screenshotPath}};
    const Number numbers[] = {{"--tempo", &tempo, 1.0, 999.0},
                              {"--start", &startBars, 0.0, 1.0e6},
                              {"--seconds", &seconds, 0.0, 86400.0},
                              {"--tail", &tailSeconds, 0.0, 86400.0},
                              {"--rate", &sampleRate, 1000.0, 768000.0},
                              {"--block", &block, 1.0, 65536.0},
                              {"--vendor-version", &vendorVersion, 0.0, 2147483647.0}};

    // Every argument is tested against all tables and special cases. known records a match
    // anywhere, and ok holds the value check of that match.
    for (int i = 3; i < argc; ++i)
    {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool known = false;
        bool ok = true;
        for (const Switch& entry : switches)
        {
            if (option == entry.name)
            {
                *entry.target = entry.value;
                known = true;
            }
        }
        for (const Text& entry : texts)
        {
            if (option == entry.name)
            {
                // A text option last on the line fails as missing, and its target is cleared
                // before the error return.
                ok = value != nullptr;
                *entry.target = ok ? value : "";
                known = true;
                ++i;
            }
        }
        for (const Number& entry : numbers)
        {
            if (option == entry.name)
            {
                // ParseDouble writes the target before the range check, so a rejected value such
                // as --tempo 0 is already stored when Parse returns false.
                ok = value && ParseDouble(value, *entry.target) && *entry.target >= entry.minimum &&
                     *entry.target <= entry.maximum;
                known = true;
                ++i;
            }
        }
        std::vector<int> points;
        if (option == "--io")
        {
            ok = value && ParseChannelConfig(value, inputs, outputs);
            known = true;
            ++i;
        }
        if (option == "--signature" || option == "--loop")
        {
            const bool loop = option == "--loop";
            const std::string text = value ? value : "";
            // --loop splits at ':' ("2:4") and --signature at '/' ("7/8"); without the separator
            // ok is false.
            const size_t split = text.find(loop ? ':' : '/');
            double first = 0.0;
            double second = 0.0;
            ok = split != std::string::npos && ParseDouble(text.substr(0, split), first) &&
                 ParseDouble(text.substr(split + 1), second);
            if (loop)
            {
                // A loop needs 0 <= start < end <= 1e6 bars. As with the numbers, the fields are
                // assigned even when the check fails.
                ok = ok && first >= 0.0 && second > first && second <= 1.0e6;
                loopStartBars = first;
                loopEndBars = second;
            }
            else
            {
                // The denominator must be a whole power of two from 1 to 64: 8 passes because 8 &
                // 7 is 0, and 6 fails because 6 & 5 is 4. The numerator must be a whole number
                // from 1 to 64.
                const bool powerOfTwo =
                    second >= 1.0 && second <= 64.0 && second == std::floor(second) &&
                    (static_cast<int>(second) & (static_cast<int>(second) - 1)) == 0;
                ok =
                    ok && first >= 1.0 && first <= 64.0 && first == std::floor(first) && powerOfTwo;
                numerator = static_cast<int>(first);
                denominator = static_cast<int>(second);
            }
            known = true;
            ++i;
        }
        if (option == "--click" || option == "--drag" || option == "--right-click")
        {
            const bool drag = option == "--drag";
            ok = value && ParsePoints(value, drag ? 4 : 2, points);
            if (ok)
            {
                // A click or right-click stores its one point as both start and end. Button 3
                // marks a right-click, and 1 the other gestures.
                gestures.push_back({drag, points[0], points[1], drag ? points[2] : points[0],
                                    drag ? points[3] : points[1],
                                    option == "--right-click" ? 3u : 1u});
            }
            known = true;
            ++i;
        }
        // An unknown option is reported before any bad value.
        if (!known)
        {
            error = "unknown option \"" + option + "\"";
            return false;
        }
        if (!ok)
        {
            error = "bad or missing value for " + option;
            return false;
        }
    }
    blockSize = static_cast<int>(block);
    identity.vendorVersion = static_cast<int32_t>(vendorVersion);
    return true;
}
