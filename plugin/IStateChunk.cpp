/*
 * Writes and reads the chunk's values byte by byte in little-endian order, so the bytes do not
 * depend on the machine's own order. Writes always append at the end, while reads take an explicit
 * position. Range checks and caught allocation failures turn short data or lack of memory into a
 * false result instead of an exception.
 */
#include "plugin/IStateChunk.h"

#include <bit>
#include <new>

namespace
{
// Little-endian regardless of the machine's own order.
template <typename Word> void StoreLittleEndian(Word word, uint8_t* out)
{
    for (size_t i = 0; i < sizeof(Word); ++i)
    {
        // Byte i is bits 8i to 8i+7: 0x11223344 is stored as 44 33 22 11.
        out[i] = static_cast<uint8_t>(word >> (8 * i));
    }
}

template <typename Word> Word LoadLittleEndian(const uint8_t* in)
{
    Word word = 0;
    for (size_t i = 0; i < sizeof(Word); ++i)
    {
        word |= static_cast<Word>(in[i]) << (8 * i);
    }
    return word;
}
} // namespace

bool IStateChunk::Resize(int size)
{
    if (size < 0)
    {
        return false;
    }
    try
    {
        mBytes.resize(static_cast<size_t>(size), 0);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

bool IStateChunk::PutBytes(const void* bytes, int count)
{
    // A count of 0 with no bytes is accepted as a no-op.
    if (count < 0 || (count > 0 && !bytes))
    {
        return false;
    }
    const auto* first = static_cast<const uint8_t*>(bytes);
    try
    {
        mBytes.insert(mBytes.end(), first, first + count);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

bool IStateChunk::PutInt32(int32_t value)
{
    uint8_t bytes[4];
    // The value becomes unsigned first, so the shifts work on a negative value's bits.
    StoreLittleEndian(static_cast<uint32_t>(value), bytes);
    return PutBytes(bytes, sizeof(bytes));
}

bool IStateChunk::PutDouble(double value)
{
    uint8_t bytes[8];
    // bit_cast keeps the double's exact bit pattern.
    StoreLittleEndian(std::bit_cast<uint64_t>(value), bytes);
    return PutBytes(bytes, sizeof(bytes));
}

bool IStateChunk::Available(int position, int count) const
{
    // The sum is formed in size_t, so a position near INT_MAX cannot overflow int.
    return position >= 0 &&
           static_cast<size_t>(position) + static_cast<size_t>(count) <= mBytes.size();
}

bool IStateChunk::GetInt32(int position, int32_t& value) const
{
    if (!Available(position, 4))
    {
        return false;
    }
    // Cast back to signed: stored bytes FF FF FF FF read as -1.
    value = static_cast<int32_t>(LoadLittleEndian<uint32_t>(mBytes.data() + position));
    return true;
}

bool IStateChunk::GetDouble(int position, double& value) const
{
    if (!Available(position, 8))
    {
        return false;
    }
    value = std::bit_cast<double>(LoadLittleEndian<uint64_t>(mBytes.data() + position));
    return true;
}
