// Lossless storage of the engine's double samples: each segment of up to kSegmentSamples is
// split into eight byte planes (byte k of every sample together), which groups the sign,
// exponent and high mantissa bytes that audio repeats, and the planes are compressed with
// zstd. Decoding gives the same bits back.
//
// A channel is stored as its segments in order, each as {32-bit compressed size, bytes}, so
// that saving can copy and compress one segment at a time and loading can decode straight into
// the layer's blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

enum class SampleCodecId : std::uint32_t
{
    kZstdBytePlanes = 1,
};

class SampleEncoder
{
  public:
    static constexpr int kSegmentSamples = 1 << 16;

    SampleEncoder();
    ~SampleEncoder();
    SampleEncoder(const SampleEncoder&) = delete;
    SampleEncoder& operator=(const SampleEncoder&) = delete;

    // Appends one segment (count <= kSegmentSamples) to out; false when compression failed.
    bool AppendSegment(const double* samples, int count, std::vector<std::uint8_t>& out);

  private:
    void* mContext;
    std::vector<std::uint8_t> mPlanes;
    std::vector<std::uint8_t> mCompressed;
};

class SampleDecoder
{
  public:
    SampleDecoder();
    ~SampleDecoder();
    SampleDecoder(const SampleDecoder&) = delete;
    SampleDecoder& operator=(const SampleDecoder&) = delete;

    // Reads the next segment of `count` samples into out; false when the bytes are not
    // exactly one such segment.
    bool DecodeSegment(std::span<const std::uint8_t> compressed, int count, double* out);
    // Whether the bytes announce one segment of `count` samples, without decoding them: lets
    // a loader refuse a malformed channel before it takes memory for the samples.
    static bool Announces(std::span<const std::uint8_t> compressed, int count);

  private:
    void* mContext;
    std::vector<std::uint8_t> mPlanes;
};
