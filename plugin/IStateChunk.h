// A growable byte array holding saved state: parameter values as little-endian doubles, and
// whatever header the host adapter puts in front. Appends report failure instead of throwing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class IStateChunk
{
  public:
    const uint8_t* Data() const { return mBytes.data(); }
    uint8_t* Data() { return mBytes.data(); }
    int Size() const { return static_cast<int>(mBytes.size()); }

    void Clear() { mBytes.clear(); }
    // New bytes are zero; false (size unchanged) when memory runs out or size is negative.
    bool Resize(int size);
    bool PutBytes(const void* bytes, int count);
    bool PutInt32(int32_t value);
    bool PutDouble(double value);

    // Read at position; false when fewer than 4 or 8 bytes are left there (or position < 0).
    bool GetInt32(int position, int32_t& value) const;
    bool GetDouble(int position, double& value) const;

  private:
    bool Available(int position, int count) const;

    std::vector<uint8_t> mBytes;
};
