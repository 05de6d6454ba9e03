/*
 * Builds a whole float WAV with a 44-byte header in memory, then writes it to the file in one
 * call.
 */
#include "core/WavWriter.h"

#include "core/ByteStream.h"

#include <cstdint>
#include <cstdio>
#include <vector>

bool WriteStereoWav(const std::string& path, const double* left, const double* right, long frames,
                    int sampleRate)
{
    constexpr std::uint16_t kFloatFormat = 3;
    constexpr std::uint16_t kChannels = 2;
    constexpr std::uint16_t kBytesPerSample = 4;
    if (frames < 0 || sampleRate <= 0 || (frames > 0 && (!left || !right)))
        return false;
    const std::uint64_t dataBytes = std::uint64_t(frames) * kChannels * kBytesPerSample;
    // The RIFF size field holds 36 + dataBytes and must fit in 32 bits; one second of 48000 frames
    // is 48000 × 2 × 4 = 384000 data bytes.
    if (dataBytes > 0xffffffffull - 36)
        return false;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + std::size_t(dataBytes));
    ByteWriter w(bytes);
    w.PutTag("RIFF");
    w.Put<std::uint32_t>(std::uint32_t(36 + dataBytes));
    w.PutTag("WAVE");
    w.PutTag("fmt ");
    w.Put<std::uint32_t>(16);
    w.Put<std::uint16_t>(kFloatFormat);
    w.Put<std::uint16_t>(kChannels);
    w.Put<std::uint32_t>(std::uint32_t(sampleRate));
    // Byte rate and block align follow from two channels of 4-byte samples, which is 8 bytes per
    // frame.
    w.Put<std::uint32_t>(std::uint32_t(sampleRate) * kChannels * kBytesPerSample);
    w.Put<std::uint16_t>(kChannels * kBytesPerSample);
    w.Put<std::uint16_t>(8 * kBytesPerSample);
    w.PutTag("data");
    w.Put<std::uint32_t>(std::uint32_t(dataBytes));
    for (long i = 0; i < frames; ++i)
    {
        w.Put(float(left[i]));
        w.Put(float(right[i]));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // A failed close counts as a failed write, since buffered bytes are flushed there.
    return std::fclose(file) == 0 && written;
}
