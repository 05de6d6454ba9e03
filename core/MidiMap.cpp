#include "core/MidiMap.h"

#include "plugin/IPlugBase.h"

namespace
{
const MidiMapEntry kUnbound;

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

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

uint32_t ChannelMask(int channel)
{
    return channel >= 1 && channel <= 16 ? 1u << (channel - 1) : MidiMapEntry::kAllChannels;
}
} // namespace

void MidiMap::Read(std::FILE* file, const ParameterLookup& lookup)
{
    MidiMapReader reader(file);
    while (reader.ReadMapLine())
    {
        const int parameter = lookup(reader.Name());
        if (parameter < 0 || reader.Number() >= kSize)
        {
            continue;
        }
        MidiMapEntry& entry = reader.Kind() == MidiSpecKind::Controller
                                  ? mControllers[reader.Number()]
                                  : mNotes[reader.Number()];
        entry.parameter = parameter;
        entry.channels = ChannelMask(reader.Channel());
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

const MidiMapEntry& MidiMap::Controller(int number) const
{
    return number >= 0 && number < kSize ? mControllers[number] : kUnbound;
}

const MidiMapEntry& MidiMap::Note(int number) const
{
    return number >= 0 && number < kSize ? mNotes[number] : kUnbound;
}

int MidiMap::ParameterNamed(const IPlugBase& plug, const char* name)
{
    for (int i = 0; i < plug.NParams(); ++i)
    {
        if (SameAsciiName(plug.GetParam(i)->Name(), name))
        {
            return i;
        }
    }
    return -1;
}
