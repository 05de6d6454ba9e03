/*
 * Packs the bound MIDI map entries into a tagged byte record and rebuilds a map from one. Save
 * walks every controller and then every note, writing only entries with a valid mask and a named
 * parameter, and patches the count into the header at the end. Load checks the header, then every
 * record through a bounds-checked reader, building a separate map that is copied over the live one
 * only when the whole record passed.
 */
#include "core/MidiBindingsCodec.h"

#include "plugin/IPlugBase.h"

#include <cstring>
#include <string>

namespace
{
constexpr uint8_t kTag[4] = {'S', 'v', 'M', 'B'};
constexpr uint8_t kControllerKind = 1;
constexpr uint8_t kNoteKind = 2;
// Seven bytes: the tag, the version byte and the 16-bit count.
constexpr std::size_t kHeaderBytes = sizeof kTag + 1 + 2;

void PutU16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// A reader that never runs past the end: a short read fails and stays failed.
class ByteReader
{
  public:
    ByteReader(const uint8_t* data, std::size_t size) : mData(data), mSize(size) {}
    bool Take(std::size_t count, const uint8_t*& bytes)
    {
        // Comparing the remaining bytes avoids overflowing mPos + count; a failure moves to the
        // end and stays failed, and a null buffer fails every take.
        if (mData == nullptr || mSize - mPos < count)
        {
            mPos = mSize;
            mFailed = true;
            return false;
        }
        bytes = mData + mPos;
        mPos += count;
        return true;
    }
    uint32_t U8()
    {
        const uint8_t* b = nullptr;
        return Take(1, b) ? b[0] : 0;
    }
    uint32_t U16()
    {
        const uint8_t* b = nullptr;
        // Little-endian, low byte first.
        return Take(2, b) ? static_cast<uint32_t>(b[0] | b[1] << 8) : 0;
    }
    bool Failed() const { return mFailed; }
    bool AtEnd() const { return mPos == mSize; }

  private:
    const uint8_t* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
    bool mFailed = false;
};

bool IsChannelMask(uint32_t mask)
{
    // Either the all-channels mask or a single bit of the low 16; 0x0100 passes, 0x0300 fails.
    return mask == MidiMapEntry::kAllChannels ||
           (mask != 0 && mask < 0x10000 && (mask & (mask - 1)) == 0);
}

bool IsNameByte(uint8_t c)
{
    // Printable ASCII without space or ';'.
    return c > ' ' && c < 0x7F && c != ';';
}
} // namespace

std::vector<uint8_t> MidiBindingsCodec::Save(const MidiMap& map, const IPlugBase& plug)
{
    std::vector<uint8_t> out(std::begin(kTag), std::end(kTag));
    out.push_back(kVersion);
    // A zero count is written first and patched after the loop.
    PutU16(out, 0);
    uint32_t count = 0;
    for (const auto kind : {MidiBindingKind::Controller, MidiBindingKind::Note})
    {
        for (int number = 0; number < MidiMap::kSize; ++number)
        {
            const MidiMapEntry entry = map.Binding(kind, number);
            const IParameter* param = entry.IsBound() ? plug.GetParam(entry.parameter) : nullptr;
            const std::size_t length = param != nullptr ? std::strlen(param->Name()) : 0;
            // Unbound entries, unnamed or over-long parameter names and masks that are neither one
            // channel nor all are skipped.
            if (length == 0 || length > kMaxNameChars || !IsChannelMask(entry.channels))
            {
                continue;
            }
            out.push_back(kind == MidiBindingKind::Controller ? kControllerKind : kNoteKind);
            out.push_back(static_cast<uint8_t>(number));
            PutU16(out, entry.channels);
            out.push_back(static_cast<uint8_t>(length));
            out.insert(out.end(), param->Name(), param->Name() + length);
            ++count;
        }
    }
    // At most 2 * MidiMap::kSize entries can be written, and the count is stored low byte first.
    out[sizeof kTag + 1] = static_cast<uint8_t>(count & 0xFF);
    out[sizeof kTag + 2] = static_cast<uint8_t>(count >> 8);
    return out;
}

bool MidiBindingsCodec::Load(const uint8_t* data, std::size_t size, MidiMap& map,
                             const IPlugBase& plug)
{
    ByteReader in(data, size);
    const uint8_t* tag = nullptr;
    // The size check refuses input shorter than the header before anything is read.
    if (size < kHeaderBytes || !in.Take(sizeof kTag, tag) ||
        std::memcmp(tag, kTag, sizeof kTag) != 0 || in.U8() != kVersion)
    {
        return false;
    }
    const uint32_t count = in.U16();
    // At most one binding per controller and per note.
    if (count > 2 * MidiMap::kSize)
    {
        return false;
    }
    // Records go into a separate map so that a refusal part way leaves map untouched.
    MidiMap loaded;
    bool seen[2][MidiMap::kSize] = {};
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t kind = in.U8();
        const uint32_t number = in.U8();
        const uint32_t mask = in.U16();
        const uint32_t length = in.U8();
        const uint8_t* name = nullptr;
        // The kind is checked before seen is indexed by kind - 1, and the short-circuit order
        // keeps that index in range.
        if (in.Failed() || (kind != kControllerKind && kind != kNoteKind) ||
            number >= MidiMap::kSize || !IsChannelMask(mask) || length == 0 ||
            length > kMaxNameChars || !in.Take(length, name) || seen[kind - 1][number])
        {
            return false;
        }
        seen[kind - 1][number] = true;
        std::string text;
        for (uint32_t c = 0; c < length; ++c)
        {
            if (!IsNameByte(name[c]))
            {
                return false;
            }
            text += static_cast<char>(name[c]);
        }
        // A name the plug-in does not know drops only this binding; the record is still read to
        // its end.
        const int parameter = MidiMap::ParameterNamed(plug, text.c_str());
        if (parameter >= 0)
        {
            loaded.Set(kind == kControllerKind ? MidiBindingKind::Controller
                                               : MidiBindingKind::Note,
                       static_cast<int>(number), {parameter, mask});
        }
    }
    // Trailing bytes refuse the whole record.
    if (!in.AtEnd())
    {
        return false;
    }
    map.CopyFrom(loaded);
    return true;
}
