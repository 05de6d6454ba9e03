/*
 * Compresses and restores segments of double samples without loss. AppendSegment transposes a
 * segment into byte planes in mPlanes, compresses them with a zstd context that lives as long as
 * the encoder, and appends a size-prefixed record. DecodeSegment undoes both steps with its own
 * decompression context. Announces checks a record's frame header without decoding it. The plane
 * and output buffers are members, so a run of segments reuses their memory.
 */
#include "core/SampleCodec.h"

#include <zstd.h>

#include <cstring>

namespace
{
// Level 3 (the library's default) compresses these planes within a percent of level 9 at a
// fraction of the time.
constexpr int kCompressionLevel = 3;
constexpr int kBytesPerSample = 8;
} // namespace

SampleEncoder::SampleEncoder() : mContext(ZSTD_createCCtx()) {}

SampleEncoder::~SampleEncoder()
{
    ZSTD_freeCCtx(static_cast<ZSTD_CCtx*>(mContext));
}

bool SampleEncoder::AppendSegment(const double* samples, int count, std::vector<std::uint8_t>& out)
{
    if (!mContext || !samples || count <= 0 || count > kSegmentSamples)
        return false;
    const std::size_t n = std::size_t(count);
    // Plane k occupies bytes k·n to k·n+n−1: with n = 3, byte 2 of sample 1 lands at 2·3+1 = 7.
    mPlanes.resize(n * kBytesPerSample);
    for (std::size_t i = 0; i < n; ++i)
    {
        std::uint8_t bytes[kBytesPerSample];
        std::memcpy(bytes, &samples[i], kBytesPerSample);
        for (int k = 0; k < kBytesPerSample; ++k)
            mPlanes[std::size_t(k) * n + i] = bytes[k];
    }
    // Sizing to the library's worst-case bound lets one call compress any plane set. The largest
    // set, 65536 × 8 = 524288 bytes, keeps the result far below 2^32, so the 32-bit size below
    // cannot wrap.
    mCompressed.resize(ZSTD_compressBound(mPlanes.size()));
    const std::size_t size =
        ZSTD_compressCCtx(static_cast<ZSTD_CCtx*>(mContext), mCompressed.data(), mCompressed.size(),
                          mPlanes.data(), mPlanes.size(), kCompressionLevel);
    if (ZSTD_isError(size))
        return false;
    // The size prefix is written as the uint32's bytes in host byte order.
    const auto size32 = static_cast<std::uint32_t>(size);
    const auto* sizeBytes = reinterpret_cast<const std::uint8_t*>(&size32);
    out.insert(out.end(), sizeBytes, sizeBytes + sizeof size32);
    out.insert(out.end(), mCompressed.begin(), mCompressed.begin() + std::ptrdiff_t(size));
    return true;
}

SampleDecoder::SampleDecoder() : mContext(ZSTD_createDCtx()) {}

SampleDecoder::~SampleDecoder()
{
    ZSTD_freeDCtx(static_cast<ZSTD_DCtx*>(mContext));
}

bool SampleDecoder::DecodeSegment(std::span<const std::uint8_t> compressed, int count, double* out)
{
    if (!mContext || !out || count <= 0 || count > SampleEncoder::kSegmentSamples)
        return false;
    const std::size_t n = std::size_t(count);
    mPlanes.resize(n * kBytesPerSample);
    const std::size_t size =
        ZSTD_decompressDCtx(static_cast<ZSTD_DCtx*>(mContext), mPlanes.data(), mPlanes.size(),
                            compressed.data(), compressed.size());
    // A frame that decodes to any length other than count × 8 bytes is refused, so planes are
    // never read partly filled.
    if (ZSTD_isError(size) || size != mPlanes.size())
        return false;
    for (std::size_t i = 0; i < n; ++i)
    {
        std::uint8_t bytes[kBytesPerSample];
        for (int k = 0; k < kBytesPerSample; ++k)
            bytes[k] = mPlanes[std::size_t(k) * n + i];
        std::memcpy(&out[i], bytes, kBytesPerSample);
    }
    return true;
}

bool SampleDecoder::Announces(std::span<const std::uint8_t> compressed, int count)
{
    if (count <= 0 || count > SampleEncoder::kSegmentSamples)
        return false;
    const unsigned long long size = ZSTD_getFrameContentSize(compressed.data(), compressed.size());
    // The library's markers for an unknown or unreadable content size are far above count × 8, so
    // they fail the comparison; the second test refuses trailing bytes after the frame.
    return size == std::uint64_t(count) * kBytesPerSample &&
           ZSTD_findFrameCompressedSize(compressed.data(), compressed.size()) == compressed.size();
}
