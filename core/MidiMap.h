// The bindings of the MIDI input: which parameter each controller and each note drives, and on
// which channels. Filled once from the map file while the plug-in is constructed and only read
// afterwards (from the audio thread, under the plug-in lock), so it needs no lock of its own.
#pragma once

#include "core/MidiMapReader.h"

#include <cstdint>
#include <cstdio>
#include <functional>

class IPlugBase;

struct MidiMapEntry
{
    static constexpr uint32_t kAllChannels = 0xFFFF;

    int32_t parameter = -1; // internal parameter index; -1 = unbound
    uint32_t channels = 0;  // bit n = MIDI channel n + 1 accepted; 0 = none

    // channel is 0-15 (0 = MIDI channel 1).
    bool Accepts(int channel) const { return parameter >= 0 && ((channels >> channel) & 1u) != 0; }
};

class MidiMap
{
  public:
    // Controller and note numbers are 7-bit.
    static constexpr int kSize = 128;

    // The index of the parameter with this name, or -1 when there is none.
    using ParameterLookup = std::function<int(const char* name)>;

    // Binds every mapping line of the file whose name the lookup knows and whose number is 0-127;
    // a later line for the same controller or note replaces the earlier one. Other lines are
    // skipped without notice.
    void Read(std::FILE* file, const ParameterLookup& lookup);
    // Opens the file at path and reads it. False (and no bindings added) when path is null or
    // empty or the file cannot be opened.
    bool Load(const char* path, const ParameterLookup& lookup);

    // An unbound entry for numbers outside 0-127, so bad MIDI data never indexes past the tables.
    const MidiMapEntry& Controller(int number) const;
    const MidiMapEntry& Note(int number) const;

    // The first parameter of the plug-in's whole list, in index order, whose name equals name
    // without regard to ASCII letter case (whatever locale the host has set); -1 when none does.
    static int ParameterNamed(const IPlugBase& plug, const char* name);

  private:
    MidiMapEntry mControllers[kSize];
    MidiMapEntry mNotes[kSize];
};
