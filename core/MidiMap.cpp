/*
 * Keeps the bindings as two tables of 128 atomic words, one for controllers and one for notes.
 * Each word packs a parameter index and a 16-bit channel mask, so one relaxed load or store moves
 * a whole binding. Read passes each line from MidiMapReader through the caller's name lookup into
 * Set. Binding checks the bounds and unpacks. CopyFrom, Clear and SameAs walk both tables entry by
 * entry.
 */
#include "core/MidiMap.h"

#include "plugin/IPlugBase.h"

namespace
{
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The loop runs until both strings end. When one ends first, its terminator meets a letter and the
// match fails, so "Wet" equals "wET" but not "Wets".
bool SameAsciiName(const char* a, const char* b)
{
    for (; *a != '\0' || *b != '\0'; ++a, ++b)
    {
        if (LowerAscii(*a) != LowerAscii(*b))
        {
            return false;
        }
    }
    return true;
}

// Parameter indexes fit the upper half of an entry's word with room to spare.
constexpr int32_t kMaxPackedParameter = 0xFFFE;
} // namespace

static_assert(std::atomic<uint32_t>::is_always_lock_free, "the audio thread reads entries");

uint32_t MidiMapEntry::ChannelMask(int channel)
{
    // Channel 0, which the reader reports when a line gives none, means every channel, and so does
    // any other value outside 1-16; channel 3 gives 0x4.
    return channel >= 1 && channel <= 16 ? 1u << (channel - 1) : kAllChannels;
}

uint32_t MidiMap::Pack(MidiMapEntry entry)
{
    // A parameter outside 0-0xFFFE or an empty channel mask packs to 0, the unbound word, so the
    // default entry {-1, 0} clears a slot. Parameter 5 on channel 1 packs to (6 << 16) | 1 =
    // 0x60001; the +1 keeps parameter 0 apart from unbound.
    if (entry.parameter < 0 || entry.parameter > kMaxPackedParameter ||
        (entry.channels & MidiMapEntry::kAllChannels) == 0)
    {
        return 0;
    }
    return static_cast<uint32_t>(entry.parameter + 1) << 16 |
           (entry.channels & MidiMapEntry::kAllChannels);
}

MidiMapEntry MidiMap::Unpack(uint32_t packed)
{
    if (packed == 0)
    {
        return {};
    }
    return {static_cast<int32_t>(packed >> 16) - 1, packed & MidiMapEntry::kAllChannels};
}

MidiMap::PackedEntry* MidiMap::Table(MidiBindingKind kind)
{
    return kind == MidiBindingKind::Controller ? mControllers
           : kind == MidiBindingKind::Note     ? mNotes
                                               : nullptr;
}

const MidiMap::PackedEntry* MidiMap::Table(MidiBindingKind kind) const
{
    return const_cast<MidiMap*>(this)->Table(kind);
}

void MidiMap::Read(std::FILE* file, const ParameterLookup& lookup)
{
    MidiMapReader reader(file);
    while (reader.ReadMapLine())
    {
        const int parameter = lookup(reader.Name());
        // Number() can reach 9999, since the reader keeps four digits. Numbers of 128 and above
        // are dropped here, along with names the lookup does not know.
        if (parameter < 0 || reader.Number() >= kSize)
        {
            continue;
        }
        Set(reader.Kind(), reader.Number(),
            {parameter, MidiMapEntry::ChannelMask(reader.Channel())});
    }
}

bool MidiMap::Load(const char* path, const ParameterLookup& lookup)
{
    if (path == nullptr || path[0] == '\0')
    {
        return false;
    }
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr)
    {
        return false;
    }
    Read(file, lookup);
    std::fclose(file);
    return true;
}

MidiMapEntry MidiMap::Binding(MidiBindingKind kind, int number) const
{
    const PackedEntry* table = Table(kind);
    if (table == nullptr || number < 0 || number >= kSize)
    {
        return {};
    }
    // Relaxed: an entry is self-contained, nothing else is published with it.
    return Unpack(table[number].load(std::memory_order_relaxed));
}

MidiMapEntry MidiMap::Controller(int number) const
{
    return Binding(MidiBindingKind::Controller, number);
}

MidiMapEntry MidiMap::Note(int number) const
{
    return Binding(MidiBindingKind::Note, number);
}

void MidiMap::Set(MidiBindingKind kind, int number, MidiMapEntry entry)
{
    PackedEntry* table = Table(kind);
    if (table != nullptr && number >= 0 && number < kSize)
    {
        table[number].store(Pack(entry), std::memory_order_relaxed);
    }
}

void MidiMap::CopyFrom(const MidiMap& other)
{
    // Each entry goes through Unpack and Pack as one relaxed store at a time. An audio-thread
    // reader during the copy can therefore see some entries new and others still old.
    for (int n = 0; n < kSize; ++n)
    {
        Set(MidiBindingKind::Controller, n, other.Controller(n));
        Set(MidiBindingKind::Note, n, other.Note(n));
    }
}

void MidiMap::Clear()
{
    for (int n = 0; n < kSize; ++n)
    {
        Set(MidiBindingKind::Controller, n, {});
        Set(MidiBindingKind::Note, n, {});
    }
}

bool MidiMap::SameAs(const MidiMap& other) const
{
    for (int n = 0; n < kSize; ++n)
    {
        if (mControllers[n].load(std::memory_order_relaxed) !=
                other.mControllers[n].load(std::memory_order_relaxed) ||
            mNotes[n].load(std::memory_order_relaxed) !=
                other.mNotes[n].load(std::memory_order_relaxed))
        {
            return false;
        }
    }
    return true;
}

int MidiMap::ParameterNamed(const IPlugBase& plug, const char* name)
{
    // A linear scan on every call; the lowest matching index wins.
    for (int i = 0; i < plug.NParams(); ++i)
    {
        if (SameAsciiName(plug.GetParam(i)->Name(), name))
        {
            return i;
        }
    }
    return -1;
}
