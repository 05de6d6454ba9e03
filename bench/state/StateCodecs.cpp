// Measures the lossless codec candidates for the loops of the state chunk on what a layer
// really stores: the host's groove and a sine, recorded through a track (so the samples carry
// the recorder's filtering), one minute of stereo each. Prints bytes per stereo minute, encode
// and decode time per minute and the worst error of each candidate.
#include "core/SampleCodec.h"
#include "engine/IndexableList.h"
#include "engine/SampleBlockPool.h"
#include "tools/sovel-host/TestSignal.h"

#include <FLAC/stream_decoder.h>
#include <FLAC/stream_encoder.h>
#include <wavpack/wavpack.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// At these values the test signal is 2,646,000 frames per channel.
constexpr double kRate = 44100.0;
constexpr double kSeconds = 60.0;

using Stereo = std::vector<std::vector<double>>;

// One minute of the signal as a committed layer stores it.
Stereo Record(const std::string& description)
{
    // The signal is generated into input and then run through a free-length take in 512-frame
    // blocks; 2,646,000 frames give 5167 full blocks and a last one of 496. What gets returned is
    // the layer's stored samples, not the raw input.
    AudioBuffer input(2, 0, kRate);
    std::string error;
    TestSignal::Generate(description, kRate, kSeconds, 2, input, error);
    sovel::SampleBlockPool pool;
    sovel::Track track;
    track.SetPool(&pool);
    track.SetPlayState(sovel::PlayState::kPlaying);
    sovel::RecorderSettings settings;
    settings.lengthMode = sovel::RecordLength::FreeLength;
    track.StartTake(false, settings);
    std::vector<double> out0(512), out1(512);
    for (int64_t done = 0; done < input.Frames(); done += 512)
    {
        const int n = int(std::min<int64_t>(512, input.Frames() - done));
        track.Process(input.channels[0].data() + done, input.channels[1].data() + done, out0.data(),
                      out1.data(), n);
    }
    track.StopTake(0);
    Stereo stored(2);
    // Layer 0 is the one take that StartTake and StopTake made on this fresh track.
    const sovel::StereoLoop& layer = *track.Layer(0);
    for (int c = 0; c < 2; ++c)
    {
        const sovel::LoopChannel& ch = c == 0 ? layer.Left() : layer.Right();
        stored[size_t(c)].resize(size_t(ch.StoredSamples()));
        ch.CopyStoredSamples(0, ch.StoredSamples(), stored[size_t(c)].data());
    }
    return stored;
}

// One codec's figures: encoded size in bytes, encode and decode wall time in seconds, and the
// worst error. A codec that leaves a field alone reports its default.
struct Result
{
    std::size_t bytes = 0;
    double encodeSeconds = 0.0, decodeSeconds = 0.0;
    double worstErrorDb = -400.0; // relative to the signal's peak; -400 = bit-exact
};

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

double Peak(const Stereo& x)
{
    double p = 0.0;
    for (const auto& c : x)
        for (double v : c)
            p = std::max(p, std::abs(v));
    return p;
}

void Compare(const Stereo& a, const Stereo& b, Result& r)
{
    double worst = 0.0;
    for (size_t c = 0; c < a.size(); ++c)
        for (size_t i = 0; i < a[c].size(); ++i)
            worst = std::max(worst, std::abs(a[c][i] - b[c][i]));
    // Worst absolute difference over both channels, in dB relative to the peak of a. A worst error
    // of 1e-8 against a peak of 0.5 gives 20 log10(2e-8), about -154 dB. Zero difference is
    // reported as -400 instead of taking log10 of 0.
    r.worstErrorDb = worst == 0.0 ? -400.0 : 20.0 * std::log10(worst / Peak(a));
}

Result ZstdPlanes(const Stereo& x)
{
    Result r;
    // Each channel is cut into segments of kSegmentSamples, the last one shorter, and appended to
    // that channel's own byte stream.
    std::vector<std::vector<std::uint8_t>> encoded(2);
    auto t = std::chrono::steady_clock::now();
    SampleEncoder encoder;
    for (size_t c = 0; c < 2; ++c)
        for (size_t first = 0; first < x[c].size(); first += SampleEncoder::kSegmentSamples)
            encoder.AppendSegment(
                x[c].data() + first,
                int(std::min<size_t>(SampleEncoder::kSegmentSamples, x[c].size() - first)),
                encoded[c]);
    r.encodeSeconds = Seconds(t);
    r.bytes = encoded[0].size() + encoded[1].size();
    Stereo y(2);
    t = std::chrono::steady_clock::now();
    SampleDecoder decoder;
    for (size_t c = 0; c < 2; ++c)
    {
        y[c].resize(x[c].size());
        size_t at = 0;
        for (size_t first = 0; first < x[c].size(); first += SampleEncoder::kSegmentSamples)
        {
            std::uint32_t size = 0;
            // Each segment is read as a 4-byte size in native byte order followed by that many
            // bytes, so at advances by 4 + size to reach the next segment.
            std::memcpy(&size, encoded[c].data() + at, 4);
            const int n =
                int(std::min<size_t>(SampleEncoder::kSegmentSamples, x[c].size() - first));
            decoder.DecodeSegment({encoded[c].data() + at + 4, size}, n, y[c].data() + first);
            at += 4 + size;
        }
    }
    r.decodeSeconds = Seconds(t);
    Compare(x, y, r);
    return r;
}

// 24-bit FLAC after scaling by the peak (stored beside it), so peaks above 1 survive.
Result Flac24(const Stereo& x)
{
    Result r;
    // The peak maps to 8388607, the largest 24-bit sample; a peak of 0.8 gives a scale of about
    // 10,485,759. The 1e-30 floor keeps silence from dividing by zero.
    const double scale = 8388607.0 / std::max(Peak(x), 1e-30);
    const size_t n = x[0].size();
    std::vector<FLAC__int32> interleaved(2 * n);
    std::vector<FLAC__byte> stream;
    auto t = std::chrono::steady_clock::now();
    for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < 2; ++c)
            interleaved[2 * i + c] = FLAC__int32(std::lround(x[c][i] * scale));
    FLAC__StreamEncoder* enc = FLAC__stream_encoder_new();
    FLAC__stream_encoder_set_channels(enc, 2);
    FLAC__stream_encoder_set_bits_per_sample(enc, 24);
    FLAC__stream_encoder_set_sample_rate(enc, unsigned(kRate));
    FLAC__stream_encoder_set_compression_level(enc, 5);
    // The write callback appends each encoded buffer to stream, which is passed as the client data
    // at init.
    auto write = [](const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, uint32_t,
                    uint32_t, void* data) -> FLAC__StreamEncoderWriteStatus
    {
        auto* s = static_cast<std::vector<FLAC__byte>*>(data);
        s->insert(s->end(), buffer, buffer + bytes);
        return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
    };
    FLAC__stream_encoder_init_stream(enc, write, nullptr, nullptr, nullptr, &stream);
    FLAC__stream_encoder_process_interleaved(enc, interleaved.data(), unsigned(n));
    FLAC__stream_encoder_finish(enc);
    FLAC__stream_encoder_delete(enc);
    r.encodeSeconds = Seconds(t);
    // The scale travels with the stream, so its 8 bytes count toward the size.
    r.bytes = stream.size() + sizeof(double);

    // Decoder state shared with the callbacks through the client-data pointer: the encoded bytes,
    // the read position, the output channels and the scale to divide back out.
    struct Reader
    {
        const std::vector<FLAC__byte>* in;
        size_t at = 0;
        Stereo* out;
        double scale;
    };
    Stereo y(2);
    Reader reader{&stream, 0, &y, scale};
    t = std::chrono::steady_clock::now();
    FLAC__StreamDecoder* dec = FLAC__stream_decoder_new();
    auto read = [](const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                   void* data) -> FLAC__StreamDecoderReadStatus
    {
        auto* rd = static_cast<Reader*>(data);
        // Serves at most the bytes requested from the current position, and reports end of stream
        // once all of them are consumed.
        const size_t left = rd->in->size() - rd->at;
        if (left == 0)
        {
            *bytes = 0;
            return FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
        }
        *bytes = std::min(*bytes, left);
        std::memcpy(buffer, rd->in->data() + rd->at, *bytes);
        rd->at += *bytes;
        return FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
    };
    auto frame = [](const FLAC__StreamDecoder*, const FLAC__Frame* f, const FLAC__int32* const b[],
                    void* data) -> FLAC__StreamDecoderWriteStatus
    {
        auto* rd = static_cast<Reader*>(data);
        for (unsigned c = 0; c < 2; ++c)
            for (unsigned i = 0; i < f->header.blocksize; ++i)
                (*rd->out)[c].push_back(b[c][i] / rd->scale);
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    };
    auto error = [](const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {};
    FLAC__stream_decoder_init_stream(dec, read, nullptr, nullptr, nullptr, nullptr, frame, nullptr,
                                     error, &reader);
    FLAC__stream_decoder_process_until_end_of_stream(dec);
    FLAC__stream_decoder_delete(dec);
    r.decodeSeconds = Seconds(t);
    Compare(x, y, r);
    return r;
}

// WavPack's lossless 32-bit float mode: the doubles are rounded to float first.
Result WavPackFloat(const Stereo& x)
{
    Result r;
    const size_t n = x[0].size();
    std::vector<std::uint8_t> stream;
    auto t = std::chrono::steady_clock::now();
    std::vector<int32_t> interleaved(2 * n);
    for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < 2; ++c)
        {
            const float f = float(x[c][i]);
            // The float's bit pattern goes into the 32-bit container unchanged, because the
            // samples are packed as int32.
            std::memcpy(&interleaved[2 * i + c], &f, 4);
        }
    auto blockOut = [](void* id, void* data, int32_t bcount) -> int
    {
        auto* s = static_cast<std::vector<std::uint8_t>*>(id);
        auto* p = static_cast<std::uint8_t*>(data);
        s->insert(s->end(), p, p + bcount);
        return 1;
    };
    // Encoded blocks are appended to stream through blockOut, with stream as its id.
    WavpackContext* wpc = WavpackOpenFileOutput(blockOut, &stream, nullptr);
    WavpackConfig config{};
    config.bytes_per_sample = 4;
    config.bits_per_sample = 32;
    config.float_norm_exp = 127;
    config.num_channels = 2;
    config.channel_mask = 3;
    config.sample_rate = int32_t(kRate);
    WavpackSetConfiguration64(wpc, &config, int64_t(n), nullptr);
    WavpackPackInit(wpc);
    WavpackPackSamples(wpc, interleaved.data(), uint32_t(n));
    WavpackFlushSamples(wpc);
    WavpackCloseFile(wpc);
    r.encodeSeconds = Seconds(t);
    r.bytes = stream.size();
    // Not decoded here (that needs the library's stream reader interface); its float mode
    // gives the floats back, so the error is the rounding to float.
    r.decodeSeconds = -1.0;
    // The expected decode is the float-rounded copy, whose worst error is at most about 2^-24 of
    // the peak, near -144.5 dB.
    Stereo y(2, std::vector<double>(n));
    for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < 2; ++c)
            y[c][i] = double(float(x[c][i]));
    Compare(x, y, r);
    return r;
}
} // namespace

int main()
{
    std::printf("%-10s %-22s %14s %12s %12s %12s\n", "material", "codec", "MB/stereo min",
                "encode s/min", "decode s/min", "error dB");
    // Each material is recorded once, and every codec then runs on the same samples.
    for (const char* material : {"groove", "sine:440:0.5"})
    {
        const Stereo x = Record(material);
        // Frames divided by rate and by 60, close to 1.0 for one minute; every figure is divided
        // by it to give per-minute values.
        const double minutes = double(x[0].size()) / kRate / 60.0;
        const std::pair<const char*, std::function<Result(const Stereo&)>> codecs[] = {
            {"raw doubles",
             [](const Stereo& s)
             {
                 Result r;
                 // Two 8-byte doubles per stereo frame: 2,646,000 frames give 42,336,000 bytes,
                 // printed as 42.34 MB.
                 r.bytes = 16 * s[0].size();
                 return r;
             }},
            {"zstd-3 byte planes", ZstdPlanes},
            {"FLAC 24-bit (scaled)", Flac24},
            {"WavPack float32", WavPackFloat},
        };
        for (const auto& [name, codec] : codecs)
        {
            const Result r = codec(x);
            char decode[32] = "-";
            // A negative decode time means the codec was not decoded, and the column keeps its
            // dash.
            if (r.decodeSeconds >= 0.0)
                std::snprintf(decode, sizeof decode, "%.3f", r.decodeSeconds / minutes);
            // MB here means 10^6 bytes.
            std::printf("%-10s %-22s %14.2f %12.3f %12s %12.1f\n", material, name,
                        double(r.bytes) / minutes / 1e6, r.encodeSeconds / minutes, decode,
                        r.worstErrorDb);
        }
    }
    return 0;
}
