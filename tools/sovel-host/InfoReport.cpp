/*
 * Prints a plug-in's identity, flags, parameters, programs, pins and can-do answers as "key:
 * value" lines. Values come partly from AEffect fields read directly and partly from dispatcher
 * opcodes sent through PluginHost. The helpers in the anonymous namespace turn the unique id into
 * characters, flag bits into names, and string opcodes into bounded strings. Print writes
 * everything in a fixed order and calls PrintPins twice, inputs first and then outputs.
 */
#include "InfoReport.h"

#include <cstdio>
#include <string>

namespace
{
// Only these strings are passed to CanDo, in this order, and each gives one "can_do" line.
const char* const kCanDoQueries[] = {
    "sendVstEvents",      "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent",
    "receiveVstTimeInfo", "offline",          "midiProgramNames", "bypass",
};

// Takes the id's four bytes from most to least significant, so 0x41424344 gives "ABCD". Any byte
// outside printable ASCII 32..126 becomes '.'.
std::string FourCharacters(int32_t id)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const auto c = static_cast<char>((id >> shift) & 0xff);
        text += (c >= 32 && c < 127) ? c : '.';
    }
    return text;
}

// Joins the names of the set bits with single spaces, in table order. Bits missing from the table
// are left out, and the result is empty when none of the listed bits is set.
std::string FlagNames(int32_t flags)
{
    static const std::pair<int32_t, const char*> kNames[] = {
        {effFlagsHasEditor, "HasEditor"},
        {effFlagsCanReplacing, "CanReplacing"},
        {effFlagsProgramChunks, "ProgramChunks"},
        {effFlagsIsSynth, "IsSynth"},
        {effFlagsNoSoundInStop, "NoSoundInStop"},
        {effFlagsCanDoubleReplacing, "CanDoubleReplacing"},
        {effFlagsCanMono, "CanMono"},
    };
    std::string text;
    for (const auto& [bit, name] : kNames)
    {
        if (flags & bit)
        {
            text += text.empty() ? name : std::string(" ") + name;
        }
    }
    return text;
}

// The buffer is zeroed, and its last byte is forced to NUL after the call, so a plug-in that
// writes no terminator still yields a string of at most 255 characters.
std::string Text(const PluginHost& host, int32_t opcode, int32_t index = 0)
{
    char buffer[256] = {};
    host.Dispatch(opcode, index, 0, buffer);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}
} // namespace

void InfoReport::Print(const PluginHost& host, std::ostream& out)
{
    const AEffect* effect = host.Effect();
    char id[16];
    // Cast to unsigned so that a negative id prints as eight hex digits rather than with a sign.
    std::snprintf(id, sizeof id, "0x%08x", static_cast<unsigned>(effect->uniqueID));
    out << "effect: " << Text(host, effGetEffectName) << "\n"
        << "product: " << Text(host, effGetProductString) << "\n"
        << "vendor: " << Text(host, effGetVendorString) << "\n"
        << "vendor_version: " << host.Dispatch(effGetVendorVersion) << "\n"
        << "vst_version: " << host.Dispatch(effGetVstVersion) << "\n"
        << "category: " << host.Dispatch(effGetPlugCategory) << "\n"
        << "unique_id: " << id << " '" << FourCharacters(effect->uniqueID) << "'\n"
        << "version: " << effect->version << "\n"
        << "flags: " << effect->flags << " (" << FlagNames(effect->flags) << ")\n"
        << "inputs: " << effect->numInputs << "\n"
        << "outputs: " << effect->numOutputs << "\n"
        << "initial_delay: " << effect->initialDelay << "\n"
        << "programs: " << effect->numPrograms << "\n"
        << "params: " << effect->numParams << "\n";
    // One line per parameter index from 0 to numParams-1. Each line makes four calls into the
    // plug-in.
    for (int i = 0; i < effect->numParams; ++i)
    {
        out << "param " << i << " name=" << host.ParameterName(i)
            << " label=" << host.ParameterLabel(i) << " display=" << host.ParameterDisplay(i)
            << " value=" << host.GetParameter(i) << "\n";
    }
    out << "current_program: " << host.Dispatch(effGetProgram) << "\n";
    for (int i = 0; i < effect->numPrograms; ++i)
    {
        // Zeroed and terminated the same way as in Text, so a program the plug-in does not name
        // prints as an empty name.
        char name[256] = {};
        host.Dispatch(effGetProgramNameIndexed, i, 0, name);
        name[sizeof name - 1] = '\0';
        out << "program " << i << " " << name << "\n";
    }
    PrintPins(host, out, true);
    PrintPins(host, out, false);
    for (const char* query : kCanDoQueries)
    {
        out << "can_do " << query << ": " << host.CanDo(query) << "\n";
    }
}

void InfoReport::PrintPins(const PluginHost& host, std::ostream& out, bool inputs)
{
    const AEffect* effect = host.Effect();
    const int count = inputs ? effect->numInputs : effect->numOutputs;
    for (int i = 0; i < count; ++i)
    {
        VstPinProperties pin{};
        // A nonzero return means the plug-in filled pin. With zero, the line ends in "(no
        // properties)" instead.
        const intptr_t known =
            host.Dispatch(inputs ? effGetInputProperties : effGetOutputProperties, i, 0, &pin);
        // Forces a terminator even when the plug-in filled the label to its full size.
        pin.label[sizeof pin.label - 1] = '\0';
        out << (inputs ? "input_pin " : "output_pin ") << i;
        if (known)
        {
            out << " label=" << pin.label << " active=" << ((pin.flags & kVstPinIsActive) ? 1 : 0)
                << " stereo=" << ((pin.flags & kVstPinIsStereo) ? 1 : 0);
        }
        else
        {
            out << " (no properties)";
        }
        out << "\n";
    }
}
