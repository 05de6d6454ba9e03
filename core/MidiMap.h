// The bindings of the MIDI input: which parameter each controller and each note drives, and on
// which channels. Filled from the map file while the plug-in is constructed; changed later only
// on the GUI thread (MIDI learn, reload, a restored state), entry by entry.
//
// Threading: each entry is one atomic word, so the audio thread reads a whole binding without a
// lock and never sees half of one, while the GUI thread stores a new one. Nothing here allocates.
#pragma once

#include "core/MidiMapReader.h"

#include <atomic>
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
    bool IsBound() const { return parameter >= 0 && channels != 0; }
    // 1 << (channel - 1) for a channel 1-16, every channel for anything else.
    static uint32_t ChannelMask(int channel);
};

class MidiMap
{
  public:
    // Controller and note numbers are 7-bit.
    static constexpr int kSize = 128;

    // The index of the parameter with this name, or -1 when there is none.
    using ParameterLookup = std::function<int(const char* name)>;

    MidiMap() = default;
    // Entry by entry, as CopyFrom.
    MidiMap(const MidiMap& other) { CopyFrom(other); }
    MidiMap& operator=(const MidiMap& other)
    {
        CopyFrom(other);
        return *this;
    }

    // Binds every mapping line of the file whose name the lookup knows and whose number is 0-127;
    // a later line for the same controller or note replaces the earlier one. Other lines are
    // skipped without notice.
    void Read(std::FILE* file, const ParameterLookup& lookup);
    // Opens the file at path and reads it. False (and no bindings added) when path is null or
    // empty or the file cannot be opened.
    bool Load(const char* path, const ParameterLookup& lookup);

    // An unbound entry for numbers outside 0-127, so bad MIDI data never indexes past the tables.
    // Safe from any thread.
    MidiMapEntry Controller(int number) const;
    MidiMapEntry Note(int number) const;
    MidiMapEntry Binding(MidiBindingKind kind, int number) const;

    // Stores one binding (an entry with parameter -1 unbinds). Numbers outside 0-127 and kind
    // None are ignored. GUI or construction thread only; the audio thread may read meanwhile.
    void Set(MidiBindingKind kind, int number, MidiMapEntry entry);
    // Every entry of other, stored one by one.
    void CopyFrom(const MidiMap& other);
    void Clear();
    // True when both hold the same bindings.
    bool SameAs(const MidiMap& other) const;

    // The first parameter of the plug-in's whole list, in index order, whose name equals name
    // without regard to ASCII letter case (whatever locale the host has set); -1 when none does.
    static int ParameterNamed(const IPlugBase& plug, const char* name);

  private:
    // (parameter + 1) << 16 | channel mask; 0 = unbound.
    using PackedEntry = std::atomic<uint32_t>;
    static uint32_t Pack(MidiMapEntry entry);
    static MidiMapEntry Unpack(uint32_t packed);
    PackedEntry* Table(MidiBindingKind kind);
    const PackedEntry* Table(MidiBindingKind kind) const;

    PackedEntry mControllers[kSize] = {};
    PackedEntry mNotes[kSize] = {};
};
