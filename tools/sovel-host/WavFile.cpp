/*
 * Moves audio between files and AudioBuffer through libsndfile, converting between its interleaved
 * frames and one vector per channel. Both directions work in chunks of kChunkFrames frames through
 * one reused interleaved buffer, so the scratch memory does not grow with the file's length.
 */
#include "WavFile.h"

#include <sndfile.h>

#include <algorithm>

namespace
{
constexpr sf_count_t kChunkFrames = 8192;
}

bool WavFile::Read(const std::string& path, AudioBuffer& out, std::string& error)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        // sf_strerror with a null handle reports why the last open failed.
        error = "cannot read " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels <= 0 || info.samplerate <= 0)
    {
        sf_close(file);
        error = path + ": no audio channels";
        return false;
    }
    // Starts with zero frames; each channel grows by push_back as chunks arrive.
    AudioBuffer audio(info.channels, 0, info.samplerate);
    std::vector<double> interleaved(static_cast<size_t>(kChunkFrames * info.channels));
    for (;;)
    {
        // A return of zero or less ends the loop, at the end of the file and on a read error
        // alike.
        const sf_count_t got = sf_readf_double(file, interleaved.data(), kChunkFrames);
        if (got <= 0)
        {
            break;
        }
        for (int c = 0; c < info.channels; ++c)
        {
            std::vector<double>& channel = audio.channels[static_cast<size_t>(c)];
            for (sf_count_t i = 0; i < got; ++i)
            {
                // Interleaved order keeps one frame's channels side by side: in stereo, sample i
                // of channel c sits at index 2*i+c.
                channel.push_back(interleaved[static_cast<size_t>(i * info.channels + c)]);
            }
        }
    }
    sf_close(file);
    out = std::move(audio);
    return true;
}

bool WavFile::Write(const std::string& path, const AudioBuffer& audio, std::string& error)
{
    if (audio.ChannelCount() <= 0)
    {
        error = path + ": nothing to write";
        return false;
    }
    SF_INFO info{};
    info.channels = audio.ChannelCount();
    // libsndfile takes an integer rate, so the rate is rounded: 44100.4 gives 44100.
    info.samplerate = static_cast<int>(audio.sampleRate + 0.5);
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
    {
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    const int64_t frames = audio.Frames();
    std::vector<double> interleaved(static_cast<size_t>(kChunkFrames * info.channels));
    bool ok = true;
    for (int64_t start = 0; start < frames && ok; start += kChunkFrames)
    {
        // The last chunk may be shorter: 20000 frames are written as 8192, 8192 and 3616.
        const int64_t count = std::min<int64_t>(kChunkFrames, frames - start);
        for (int64_t i = 0; i < count; ++i)
        {
            for (int c = 0; c < info.channels; ++c)
            {
                interleaved[static_cast<size_t>(i * info.channels + c)] =
                    audio.channels[static_cast<size_t>(c)][static_cast<size_t>(start + i)];
            }
        }
        // A short write stops the loop and is reported; the file is still closed below.
        ok = sf_writef_double(file, interleaved.data(), count) == count;
    }
    if (!ok)
    {
        error = "write failed for " + path + ": " + sf_strerror(file);
    }
    sf_close(file);
    return ok;
}
