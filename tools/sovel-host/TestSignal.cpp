/*
 * Builds deterministic test signals from a colon-separated description such as "sine:220:0.3".
 * Generate splits the text and picks a generator by the first field. It parses the optional
 * numeric arguments with defaults, fills channel 0 and copies it to the other channels. The groove
 * signal is the exception: Groove writes every channel itself so it can pan its parts left and
 * right. Noise comes from NoiseSource, whose fixed starting state makes every run produce the same
 * samples.
 */
#include "TestSignal.h"

#include "TextParsing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace
{
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDefaultSineHz = 440.0;
constexpr double kDefaultSineAmplitude = 0.5;

// A small fixed-seed generator: identical noise on every machine and word size.
class NoiseSource
{
  public:
    double Next()
    {
        mState = mState * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits fill a double's mantissa exactly, so dividing by 2^53 gives [0, 1), and
        // the scale and shift map that to [-1, 1).
        return static_cast<double>(mState >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

  private:
    uint64_t mState = 0x5eed5eedULL;
};

// Sets out to the fallback first, then succeeds when the field is absent or parses in full. A
// field that is present but empty or malformed ("sine:" or "sine:abc") returns false, which leads
// Generate to its unknown-signal error.
bool ArgumentOr(const std::vector<std::string>& fields, size_t i, double fallback, double& out)
{
    out = fallback;
    return fields.size() <= i || TextParsing::ParseDouble(fields[i], out);
}
} // namespace

bool TestSignal::Generate(const std::string& description, double sampleRate, double seconds,
                          int channels, AudioBuffer& out, std::string& error)
{
    if (sampleRate <= 0.0 || seconds < 0.0 || channels <= 0)
    {
        error = "bad signal length, rate or channel count";
        return false;
    }
    // Rounded to the nearest frame: 1.5 s at 44100 Hz gives 66150 frames.
    const auto frames = static_cast<int64_t>(std::llround(seconds * sampleRate));
    AudioBuffer audio(channels, frames, sampleRate);
    // SplitOn always returns at least one field, so fields[0] exists even for an empty
    // description, which then matches no name and fails.
    const std::vector<std::string> fields = TextParsing::SplitOn(description, ':');
    const std::string& name = fields[0];
    // Channel 0 exists because channels was checked to be positive above. The generators below
    // write only this channel and index it up to frames.
    std::vector<double>& first = audio.channels[0];
    double a = 0.0;
    double b = 0.0;
    // Each branch's condition also rejects extra fields and out-of-range values. So
    // "sine:440:0.5:1" or a zero frequency matches no branch and ends in the unknown-signal error.
    if (name == "sine" && ArgumentOr(fields, 1, kDefaultSineHz, a) &&
        ArgumentOr(fields, 2, kDefaultSineAmplitude, b) && fields.size() <= 3 && a > 0.0)
    {
        for (int64_t i = 0; i < frames; ++i)
        {
            first[static_cast<size_t>(i)] =
                b * std::sin(kTwoPi * a * static_cast<double>(i) / sampleRate);
        }
    }
    else if (name == "burst" && ArgumentOr(fields, 1, 1.0, a) && fields.size() <= 2 && a >= 0.0)
    {
        // The tone length is capped at the buffer length. burst:0.5 at 48000 Hz writes 24000
        // frames of tone and leaves the rest untouched.
        const auto toneFrames = std::min(frames, static_cast<int64_t>(a * sampleRate));
        for (int64_t i = 0; i < toneFrames; ++i)
        {
            first[static_cast<size_t>(i)] =
                kDefaultSineAmplitude *
                std::sin(kTwoPi * kDefaultSineHz * static_cast<double>(i) / sampleRate);
        }
    }
    else if (name == "noise" && ArgumentOr(fields, 1, 0.25, a) && fields.size() <= 2)
    {
        // A fresh source on each call, so every noise signal starts from the same state.
        NoiseSource noise;
        for (double& sample : first)
        {
            sample = a * noise.Next();
        }
    }
    else if (name == "impulse" && fields.size() == 1)
    {
        // One impulse per whole second: at 48000 Hz the 1.0 lands on frames 0, 48000, 96000 and so
        // on.
        const auto period = static_cast<int64_t>(sampleRate);
        for (int64_t i = 0; i < frames; i += period)
        {
            first[static_cast<size_t>(i)] = 1.0;
        }
    }
    else if (name == "groove" && fields.size() == 1)
    {
        // Groove fills all channels itself with its own panning, which is why the copy below skips
        // it.
        Groove(audio);
    }
    else if (!(name == "silence" && fields.size() == 1))
    {
        error =
            "unknown signal \"" + description + "\" (sine, burst, noise, impulse, silence, groove)";
        return false;
    }
    // Mono generators are duplicated so that every output channel carries the same signal.
    if (name != "groove")
    {
        for (int c = 1; c < channels; ++c)
        {
            audio.channels[static_cast<size_t>(c)] = first;
        }
    }
    // out is assigned only on success, so a failed call leaves the caller's buffer alone.
    out = std::move(audio);
    return true;
}

// A 120 BPM groove in two-bar phrases of 4 seconds that take turns: drums (kick on the beats,
// a noise snare on 2 and 4, hats on the off-beats), then a saw bass walking A-C-D-E, then a
// square lead arpeggio, then all three together, and around again. Each phrase is one loop's
// worth of new material for overdubs. The bass leans left and the hats and lead right.
void TestSignal::Groove(AudioBuffer& out)
{
    constexpr double kBeatsPerMinute = 120.0;
    constexpr int kBeatsPerPhrase = 8;
    constexpr double kBassNotesHz[kBeatsPerPhrase] = {55.0,  55.0,  65.41, 65.41,
                                                      73.42, 73.42, 82.41, 73.42};
    constexpr double kLeadNotesHz[4] = {440.0, 523.25, 659.26, 880.0};
    const double rate = out.sampleRate;
    // At 48000 Hz one beat is 24000 frames, so a phrase of 8 beats is 4 seconds.
    const double beatFrames = rate * 60.0 / kBeatsPerMinute;
    const double beatSeconds = 60.0 / kBeatsPerMinute;
    const int64_t frames = out.Frames();
    NoiseSource noise;
    double bassPhase = 0.0;
    double leadPhase = 0.0;
    for (int64_t i = 0; i < frames; ++i)
    {
        const double beatPos = static_cast<double>(i) / beatFrames;
        const auto beat = static_cast<int64_t>(beatPos);
        // The phrase index cycles 0..3 every 32 beats: 0 is drums, 1 bass, 2 lead and 3 all three.
        const int64_t phrase = (beat / kBeatsPerPhrase) % 4;
        const bool drums = phrase == 0 || phrase == 3;
        const bool bassOn = phrase == 1 || phrase == 3;
        const bool leadOn = phrase == 2 || phrase == 3;
        // Seconds since the current beat began; the beat envelopes decay from this.
        const double inBeat = (beatPos - static_cast<double>(beat)) * beatSeconds;
        const double halfBeatPos = beatPos * 2.0;
        // Seconds since the current eighth note began, used by the hat and lead envelopes, which
        // restart twice per beat.
        const double inHalfBeat = (halfBeatPos - std::floor(halfBeatPos)) * beatSeconds / 2.0;
        // Drawn on every frame, even when no drums sound, so the noise sequence stays tied to the
        // frame index.
        const double white = noise.Next();

        double kick = 0.0;
        double snare = 0.0;
        double hat = 0.0;
        if (drums)
        {
            // Kick: a falling sine sweep with a fast decay.
            const double kickHz = 50.0 + 90.0 * std::exp(-inBeat * 30.0);
            // The pitch starts at 140 Hz on the beat and falls toward 50 Hz faster than the
            // amplitude decays.
            kick = 0.8 * std::exp(-inBeat * 9.0) * std::sin(kTwoPi * kickHz * inBeat);
            // Beats are counted from 0, so odd beats are the second and fourth of each bar.
            snare = (beat % 2 == 1) ? 0.35 * white * std::exp(-inBeat * 18.0) : 0.0;
            const bool offBeat = beatPos - static_cast<double>(beat) >= 0.5;
            hat = offBeat ? 0.12 * white * std::exp(-inHalfBeat * 80.0) : 0.0;
        }
        // A phase accumulator advanced on every frame whether or not the bass sounds. A note
        // change alters only the step size, so the phase carries over without a reset.
        bassPhase = std::fmod(bassPhase + kBassNotesHz[beat % kBeatsPerPhrase] / rate, 1.0);
        const double bass = bassOn ? 0.3 * std::exp(-inBeat * 2.5) * (2.0 * bassPhase - 1.0) : 0.0;
        // The index of the eighth note; taken modulo 4, it steps the lead through its four notes,
        // so the arpeggio repeats every two beats.
        const auto eighth = static_cast<int64_t>(halfBeatPos);
        leadPhase = std::fmod(leadPhase + kLeadNotesHz[eighth % 4] / rate, 1.0);
        const double lead =
            leadOn ? 0.15 * std::exp(-inHalfBeat * 6.0) * (leadPhase < 0.5 ? 1.0 : -1.0) : 0.0;

        // Scaled so that the full phrase stays below full scale.
        const double centre = 0.7 * (kick + snare);
        const double left = centre + 0.7 * (bass * 0.8 + hat * 0.5 + lead * 0.5);
        const double right = centre + 0.7 * (bass * 0.5 + hat * 0.9 + lead * 0.9);
        for (int c = 0; c < out.ChannelCount(); ++c)
        {
            // Even channels get the left mix and odd channels the right, so more than two channels
            // repeat the pair.
            out.channels[static_cast<size_t>(c)][static_cast<size_t>(i)] = c % 2 ? right : left;
        }
    }
}
