/*
 * Formats a MIDI binding as editor text and as a map-file line, both built from the note name and
 * a channel mask that counts as one channel only when exactly one of its 16 low bits is set.
 */
#include "core/MidiBindingText.h"

#include "core/MidiMap.h"

namespace
{
constexpr const char* kNoteNames[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                      "F#", "G",  "G#", "A",  "A#", "B"};
constexpr int kNotesPerOctave = 12;
// Note 0 lies in octave -2, so that note 60 is C3.
constexpr int kLowestOctave = -2;

// The one channel (1-16) a mask holds, or 0 for all channels or several.
int SingleChannel(uint32_t channels)
{
    // Only a mask of exactly one bit yields a channel; 0x4 gives 3, while 0x5 or the all-channels
    // mask gives 0.
    for (int channel = 1; channel <= 16; ++channel)
    {
        if (channels == 1u << (channel - 1))
        {
            return channel;
        }
    }
    return 0;
}
} // namespace

std::string MidiBindingText::NoteName(int note)
{
    // A note outside the map's range reads as "?".
    if (note < 0 || note >= MidiMap::kSize)
    {
        return "?";
    }
    // Note 61 gives 61 % 12 = 1, "C#", and octave 61 / 12 - 2 = 3, so "C#3".
    return std::string(kNoteNames[note % kNotesPerOctave]) +
           std::to_string(note / kNotesPerOctave + kLowestOctave);
}

std::string MidiBindingText::Describe(MidiBindingKind kind, int number, uint32_t channels)
{
    std::string text =
        kind == MidiBindingKind::Note ? "Note " + NoteName(number) : "CC " + std::to_string(number);
    const int channel = SingleChannel(channels);
    if (channel > 0)
    {
        return text + " ch " + std::to_string(channel);
    }
    return text + (channels == MidiMapEntry::kAllChannels ? " any channel" : " some channels");
}

std::string MidiBindingText::MapLine(const char* parameterName, MidiBindingKind kind, int number,
                                     uint32_t channels)
{
    // A binding on all channels or several ones writes no ":channel" suffix.
    std::string line = std::string(parameterName) + (kind == MidiBindingKind::Note ? " k" : " cc") +
                       std::to_string(number);
    const int channel = SingleChannel(channels);
    return channel > 0 ? line + ":" + std::to_string(channel) : line;
}
