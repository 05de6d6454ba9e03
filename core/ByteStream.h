// Little-endian byte writing and bounds-checked reading for saved state. Both builds run on
// little-endian x86, so values are copied as they lie in memory; integers have fixed widths so
// that a chunk written by the 32-bit module reads the same in the 64-bit one and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

class ByteWriter
{
  public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : mOut(out) {}

    template <typename T> void Put(T value)
    {
        static_assert(std::is_arithmetic_v<T> && sizeof(T) != sizeof(long double));
        PutBytes(&value, sizeof value);
    }
    void PutBytes(const void* bytes, std::size_t count)
    {
        const auto* p = static_cast<const std::uint8_t*>(bytes);
        mOut.insert(mOut.end(), p, p + count);
    }
    void PutTag(const char (&tag)[5]) { PutBytes(tag, 4); }
    std::size_t Size() const { return mOut.size(); }
    // Overwrites a value written before at `offset` (a length known only later).
    template <typename T> void PutAt(std::size_t offset, T value)
    {
        std::memcpy(mOut.data() + offset, &value, sizeof value);
    }

  private:
    std::vector<std::uint8_t>& mOut;
};

// Reads from a span; every read past the end fails and leaves the reader failed, so a parser
// can read a whole record and check Ok() once.
class ByteReader
{
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}

    template <typename T> bool Get(T& value)
    {
        static_assert(std::is_arithmetic_v<T>);
        if (!Available(sizeof value))
            return false;
        std::memcpy(&value, mBytes.data() + mPosition, sizeof value);
        mPosition += sizeof value;
        return true;
    }
    // A view of the next `count` bytes, consumed; empty and failed when they are not there.
    std::span<const std::uint8_t> Take(std::uint64_t count)
    {
        if (!Available(count))
            return {};
        auto view = mBytes.subspan(mPosition, static_cast<std::size_t>(count));
        mPosition += static_cast<std::size_t>(count);
        return view;
    }
    bool Ok() const { return mOk; }
    bool AtEnd() const { return mPosition == mBytes.size(); }

  private:
    bool Available(std::uint64_t count)
    {
        if (!mOk || count > mBytes.size() - mPosition)
            mOk = false;
        return mOk;
    }

    std::span<const std::uint8_t> mBytes;
    std::size_t mPosition = 0;
    bool mOk = true;
};
