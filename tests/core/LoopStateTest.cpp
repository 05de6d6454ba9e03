// Loops in the bank chunk: a performance saved and loaded into a fresh instance sounds the
// same and keeps its stacks; loading never acts like a button press; chunks that are cut,
// corrupt or from a newer writer are refused with the loops left as they were.
#include "tests/support/LooperHost.h"
#include "tests/support/TempFolder.h"

#include "core/ByteStream.h"
#include "core/StateSections.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using sovel::StereoLoop;
using sovel::Track;

namespace
{
using Chunk = std::vector<std::uint8_t>;

constexpr int kBlock = 512;
constexpr int kRate = 48000;
// Where the extension starts: the header and the 139 parameter values.
constexpr std::size_t kParamsEnd = 8 + 8 * kHostParameterCount;

// Integer-derived noise plus a ramp: the same bits on every build and word size.
double Signal(long long i, int channel)
{
    std::uint32_t x = static_cast<std::uint32_t>(i * 2654435761u + std::uint32_t(channel) * 97u);
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return (double(x & 0xffff) / 65536.0 - 0.5) * 0.8 + double(i % 4800) / 48000.0;
}

Chunk GetChunk(LooperHost& looper, int index)
{
    void* data = nullptr;
    AEffect* effect = looper.Effect();
    const intptr_t size = effect->dispatcher(effect, effGetChunk, index, 0, &data, 0.0f);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return Chunk(bytes, bytes + size);
}

// The first offset where two chunks differ, or -1 when they are the same bytes.
long FirstDifference(const Chunk& a, const Chunk& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
    {
        if (a[i] != b[i])
            return long(i);
    }
    return a.size() == b.size() ? -1 : long(n);
}

intptr_t SetChunk(LooperHost& looper, Chunk chunk, int index = 0)
{
    AEffect* effect = looper.Effect();
    return effect->dispatcher(effect, effSetChunk, index, static_cast<intptr_t>(chunk.size()),
                              chunk.data(), 0.0f);
}

void Take(LooperHost& looper, int frames)
{
    looper.Set(kRecord, 1.0);
    looper.Run(frames, kBlock, Signal);
    looper.Set(kRecord, 0.0);
}

// Four tracks with overdubs, an undone layer, rates, a reversed and a ping-pong layer, a
// multiplied layer, phase and pan; the transport plays. Short loops keep the chunk small.
void Perform(LooperHost& looper, int loopFrames)
{
    looper.Set(kDry, 0.0);
    looper.Set(kPlay, 1.0);
    Take(looper, loopFrames);
    looper.Set(kRecDir, 1); // the overdub plays reversed
    Take(looper, loopFrames);
    looper.Set(kRecDir, 0);
    Take(looper, loopFrames);
    looper.Press(kUndo); // a redo layer
    looper.Set(kLayerPan, 0.2);

    looper.Set(kRecArmFirst + 1, 1); // track B: a free length take at 0.75x
    looper.Set(kRecLength, 1);
    looper.Set(kRecRate, 0.25);
    Take(looper, loopFrames * 3 / 2);
    looper.Set(kRecRate, 0.5);
    looper.Set(kTrackDirFirst + 1, 2);
    looper.Set(kTrackRateFirst + 1, 0.8);

    looper.Set(kRecArmFirst + 2, 1); // track C: ping-pong, multiplied, its own rate and phase
    looper.Set(kRecDir, 2);
    Take(looper, loopFrames / 2);
    looper.Set(kRecDir, 0);
    looper.Press(kMultiply);
    looper.Set(kLayerRate, 0.7);
    looper.Set(kTrackPhaseFirst + 2, 0.3);
    looper.Set(kLayerFeedback, -3.0);

    looper.Set(kRecArmFirst + 3, 1); // track D: a take, then undo and redo of nothing
    Take(looper, loopFrames / 3);
    looper.Set(kTrackPanFirst + 3, 0.9);
    looper.Silence(loopFrames / 7, kBlock);
}

// What a track holds, layer by layer: counts, lengths and a checksum of the samples.
std::vector<double> Describe(Doravo& plug)
{
    std::vector<double> d;
    for (int t = 0; t < Doravo::kTrackCount; ++t)
    {
        const Track& track = plug.TrackAt(t);
        d.insert(d.end(), {double(track.LayerCount()), double(track.ActiveLayers()),
                           double(plug.FocusLayer(t)), double(track.LongestLength())});
        for (int i = 0; i < track.LayerCount(); ++i)
        {
            const sovel::LoopChannel& c = track.Layer(i)->Right();
            double sum = 0.0;
            for (int p = c.StartIndex(); p <= c.EndIndex(); ++p)
            {
                bool readable = false;
                sum += c.SampleAt(p, readable) * double(p % 7 + 1);
            }
            d.insert(d.end(), {double(c.CycleLength()), double(c.MultiplyCount()), c.PlayPosition(),
                               c.Gain(), c.EffectiveRate(), double(c.Direction()), sum});
        }
    }
    return d;
}

// The stacks alone: what loading settings must leave as it is (their handlers may change a
// layer's settings, as they always did).
std::vector<double> Stacks(Doravo& plug)
{
    std::vector<double> d;
    for (int t = 0; t < Doravo::kTrackCount; ++t)
    {
        const Track& track = plug.TrackAt(t);
        d.insert(d.end(), {double(track.LayerCount()), double(track.ActiveLayers())});
        for (int i = 0; i < track.LayerCount(); ++i)
        {
            const sovel::LoopChannel& c = track.Layer(i)->Left();
            d.insert(d.end(), {double(c.CycleLength()), double(c.StoredSamples()),
                               double(c.MultiplyCount())});
        }
    }
    return d;
}

// A fresh instance brings its master level up from silence; after this the level smoother of
// both instances has settled and the outputs must agree to the bit.
constexpr int kSettleFrames = 400 * kBlock;

void ExpectSameOutput(LooperHost& a, LooperHost& b, int frames)
{
    a.ClearCollected();
    b.ClearCollected();
    a.Run(kSettleFrames + frames, kBlock, Signal);
    b.Run(kSettleFrames + frames, kBlock, Signal);
    for (int c = 0; c < LooperHost::kOutputs; ++c)
    {
        const auto& x = a.Collected(c);
        const auto& y = b.Collected(c);
        ASSERT_EQ(x.size(), y.size());
        for (std::size_t i = kSettleFrames; i < x.size(); ++i)
        {
            ASSERT_EQ(x[i], y[i]) << "output " << c << " sample " << i;
        }
    }
}

double Energy(const std::vector<double>& x)
{
    double e = 0.0;
    for (double v : x)
        e += v * v;
    return e;
}

// Blocks the tracks' layers hold, against what the pool's account (and so the memory
// read-out) says they hold.
void ExpectPoolAccountsForTheLayers(Doravo& plug)
{
    int held = 0;
    auto count = [&held](const StereoLoop* layer)
    {
        if (layer)
            held += layer->Left().BlockCount() + layer->Right().BlockCount();
    };
    for (int t = 0; t < Doravo::kTrackCount; ++t)
    {
        const Track& track = plug.TrackAt(t);
        for (int i = 0; i < track.LayerCount(); ++i)
            count(track.Layer(i));
        count(track.PendingLayer());
    }
    EXPECT_EQ(plug.Pool().TotalBlocks() - plug.Pool().FreeBlocks(), held);
}

class LoopState : public ::testing::Test
{
  protected:
    StubHost mHost;
};

// With seam fades on, each take also keeps the margin recorded past its end.
class LoopStateRoundTrip : public LoopState, public ::testing::WithParamInterface<double>
{
};

TEST_P(LoopStateRoundTrip, AFreshInstanceRestoresTheStacksAndSoundsTheSame)
{
    const double fadeMs = GetParam();
    LooperHost original(mHost, kRate, kBlock);
    original.Set(kSeamFade, fadeMs);
    Perform(original, kRate / 2);
    const Chunk chunk = GetChunk(original, 0);
    ASSERT_GT(chunk.size(), kParamsEnd);
    EXPECT_EQ(FirstDifference(GetChunk(original, 0), chunk), -1) << "saving twice";

    LooperHost restored(mHost, kRate, kBlock);
    ASSERT_EQ(SetChunk(restored, chunk), 1);
    EXPECT_EQ(Describe(restored.Plug()), Describe(original.Plug()));
    EXPECT_NEAR(restored.Value(kSeamFade), fadeMs, 1e-6);
    EXPECT_EQ(restored.Plug().PlayState(), sovel::PlayState::kPlaying);
    EXPECT_EQ(FirstDifference(GetChunk(restored, 0), chunk), -1) << "saving the restored state";
    ExpectPoolAccountsForTheLayers(restored.Plug());
    // Loading over loops: the replaced stacks leave the pool's account with their blocks.
    Perform(restored, kRate / 4);
    ASSERT_EQ(SetChunk(restored, chunk), 1);
    ExpectPoolAccountsForTheLayers(restored.Plug());

    ExpectSameOutput(original, restored, 10 * kRate);
    EXPECT_GT(Energy(restored.Collected(0)), 1.0);

    // Undo, redo and the layer editor act on the restored stacks as on the originals.
    for (LooperHost* looper : {&original, &restored})
    {
        looper->Set(kRecArmFirst, 1);
        looper->Press(kRedo);
        looper->Press(kLayerDown);
        looper->Set(kLayerLevel, 0.3);
        looper->Press(kDivide);
        looper->Set(kRecArmFirst + 2, 1);
        looper->Press(kUndo);
    }
    EXPECT_EQ(Describe(restored.Plug()), Describe(original.Plug()));
    ExpectSameOutput(original, restored, 2 * kRate);
}

INSTANTIATE_TEST_SUITE_P(SeamFade, LoopStateRoundTrip, ::testing::Values(0.0, 3.0),
                         [](const auto& param) { return param.param > 0.0 ? "On" : "Off"; });

TEST_F(LoopState, ATakeRunningAtSaveTimeIsRestoredAsIfStoppedThen)
{
    LooperHost original(mHost, kRate, kBlock);
    original.Set(kDry, 0.0);
    Take(original, kRate / 3);
    original.Set(kRecord, 1.0); // an overdub in progress
    original.Run(kRate / 5, kBlock, Signal);
    const Chunk chunk = GetChunk(original, 0);
    original.Set(kRecord, 0.0);

    LooperHost restored(mHost, kRate, kBlock);
    ASSERT_EQ(SetChunk(restored, chunk), 1);
    EXPECT_FALSE(restored.Plug().IsRecording());
    EXPECT_EQ(restored.Value(kRecord), 0.0);
    EXPECT_EQ(restored.Plug().TrackAt(0).ActiveLayers(), 2);
    EXPECT_EQ(Describe(restored.Plug()), Describe(original.Plug()));
    ExpectSameOutput(original, restored, 3 * kRate);
}

// Every command parameter stored as pressed: loading runs none of them.
TEST_F(LoopState, LoadingNeverActsLikeAButtonPress)
{
    LooperHost original(mHost, kRate, kBlock);
    Perform(original, kRate / 4);
    Chunk chunk = GetChunk(original, 0);
    Chunk program = GetChunk(original, 1);
    for (int index = 0; index < kHostParameterCount; ++index)
    {
        if (!IsCommandIndex(index) || index == kPlay || index == kPause)
            continue;
        const double pressed = 1.0;
        std::memcpy(chunk.data() + 8 + 8 * index, &pressed, sizeof pressed);
        std::memcpy(program.data() + 8 + 8 * index, &pressed, sizeof pressed);
    }

    LooperHost restored(mHost, kRate, kBlock);
    ASSERT_EQ(SetChunk(restored, chunk), 1);
    EXPECT_FALSE(restored.Plug().IsRecording());
    EXPECT_EQ(restored.Value(kUndo), 1.0) << "the stored value is kept";
    EXPECT_EQ(Describe(restored.Plug()), Describe(original.Plug()));
    EXPECT_EQ(restored.Plug().PlayState(), sovel::PlayState::kPlaying);

    // A program (settings only) loaded into a playing looper: nothing undone, cleared or
    // started, the transport goes on.
    const std::vector<double> before = Stacks(restored.Plug());
    ASSERT_EQ(SetChunk(restored, program, 1), 1);
    EXPECT_FALSE(restored.Plug().IsRecording());
    EXPECT_EQ(Stacks(restored.Plug()), before);
    EXPECT_EQ(restored.Plug().PlayState(), sovel::PlayState::kPlaying);

    // Loaded during a take (on B; the program arms D): the take goes on, on its own track.
    restored.Set(kRecArmFirst + 1, 1);
    restored.Set(kRecord, 1.0);
    restored.Run(1000, kBlock, Signal);
    ASSERT_EQ(SetChunk(restored, program, 1), 1);
    EXPECT_TRUE(restored.Plug().IsRecording());
    EXPECT_EQ(restored.Plug().RecordTrack(), 1);
}

TEST_F(LoopState, ProgramsAndSettingsOnlyKeepTheParametersAlone)
{
    LooperHost original(mHost, kRate, kBlock);
    Perform(original, kRate / 4);
    EXPECT_EQ(GetChunk(original, 1).size(), kParamsEnd);
    original.Set(kLoopSave, 1);
    const Chunk settings = GetChunk(original, 0);
    const auto sections =
        ParseStateSections({settings.data() + kParamsEnd, settings.size() - kParamsEnd});
    ASSERT_TRUE(sections.has_value());
    EXPECT_EQ(FindStateSection(*sections, "LOOP"), nullptr);
    EXPECT_NE(FindStateSection(*sections, "MIDI"), nullptr);

    LooperHost other(mHost, kRate, kBlock);
    Perform(other, kRate / 5);
    const std::vector<double> loops = Stacks(other.Plug());
    ASSERT_EQ(SetChunk(other, settings), 1);
    EXPECT_EQ(Stacks(other.Plug()), loops);
    EXPECT_EQ(other.Value(kLoopSave), 1.0);
}

// A looper with loops of its own is given a bad chunk: the parameters load, the loops stay.
class HostileChunk : public LoopState
{
  protected:
    void SetUp() override
    {
        LooperHost source(mHost, kRate, kBlock);
        Perform(source, kRate / 10);
        source.Set(kWet, 0.25);
        mGood = GetChunk(source, 0);
    }
    void ExpectRefused(const Chunk& chunk, const std::string& what)
    {
        LooperHost target(mHost, kRate, kBlock);
        target.Set(kPlay, 1.0);
        Take(target, 3000);
        const std::vector<double> loops = Stacks(target.Plug());
        EXPECT_EQ(SetChunk(target, chunk), 0) << what;
        EXPECT_EQ(Stacks(target.Plug()), loops) << what;
        EXPECT_NEAR(target.Value(kWet), 0.25, 1e-12) << what;
        target.Run(2048, kBlock, Signal);
    }
    // Offsets of the LOOP payload and of its first encoded samples.
    std::size_t PayloadStart() const { return kParamsEnd + 8 + 12; }

    Chunk mGood;
};

TEST_F(HostileChunk, CutAnywhereInTheExtensionIsRefused)
{
    // Every cut through the container, the section header and the first layer records, then
    // a spread of cuts through the samples.
    std::vector<std::size_t> cuts;
    for (std::size_t n = kParamsEnd + 1; n < std::min(mGood.size(), kParamsEnd + 1200); ++n)
        cuts.push_back(n);
    for (std::size_t n = kParamsEnd + 1200; n < mGood.size(); n += mGood.size() / 97 + 1)
        cuts.push_back(n);
    cuts.push_back(mGood.size() - 1);
    LooperHost target(mHost, kRate, kBlock);
    Take(target, 3000);
    const std::vector<double> loops = Stacks(target.Plug());
    for (std::size_t n : cuts)
    {
        ASSERT_EQ(SetChunk(target, Chunk(mGood.begin(), mGood.begin() + long(n))), 0) << n;
        ASSERT_EQ(Stacks(target.Plug()), loops) << n;
    }
    ExpectRefused(Chunk(mGood.begin(), mGood.end() - 1), "last byte missing");
}

TEST_F(HostileChunk, NewerCorruptOrImpossibleContentIsRefused)
{
    struct Patch
    {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    };
    const std::size_t payload = PayloadStart();
    // The first channel record: after the track header (21 bytes) and the layer's flags and pan.
    const std::size_t kChannel = payload + 20 + 21 + 33;
    const Patch patches[] = {
        {"container version", kParamsEnd + 4, kStateSectionsVersion + 1},
        {"container magic", kParamsEnd, 0x58564c54},
        {"section length", kParamsEnd + 12, 0xffffffff},
        {"section version", payload, 2},
        {"codec", payload + 4, 99},
        {"play state", payload + 8, 7},
        {"track count", payload + 16, 5},
        {"active layers", payload + 20, 100},
        {"longest index", payload + 32, 7},
        {"layer count", payload + 36, 0x7fffffff},
        // First channel of the first layer: recorded, cycle length, start index, end index.
        {"cycle length", kChannel + 4, 0},
        {"end index", kChannel + 12, 0x7ffffff0},
        {"multiply count", kChannel + 28, 0},
    };
    for (const Patch& p : patches)
    {
        Chunk bad = mGood;
        std::memcpy(bad.data() + p.offset, &p.value, sizeof p.value);
        ExpectRefused(bad, p.what);
    }
    const auto sections =
        ParseStateSections({mGood.data() + kParamsEnd, mGood.size() - kParamsEnd});
    ASSERT_TRUE(sections.has_value());
    const auto loopPayload = FindStateSection(*sections, "LOOP")->payload;
    Chunk flipped = mGood;
    // Inside the last compressed segment.
    flipped[std::size_t(loopPayload.data() + loopPayload.size() - 9 - mGood.data())] ^= 0x5a;
    ExpectRefused(flipped, "compressed samples");
    Chunk nan = mGood;
    const double notANumber = std::nan("");
    std::memcpy(nan.data() + kChannel + 84, &notANumber, 8); // the default level
    ExpectRefused(nan, "non-finite level");
}

TEST_F(HostileChunk, UnknownSectionsAreSkipped)
{
    Chunk chunk(mGood.begin(), mGood.begin() + long(kParamsEnd));
    std::vector<std::uint8_t> extension;
    StateSectionWriter sections(extension);
    const std::uint8_t future[] = {1, 2, 3};
    sections.Add("NEWS", future);
    const auto section = ParseStateSections({mGood.data() + kParamsEnd, mGood.size() - kParamsEnd});
    ASSERT_TRUE(section.has_value());
    sections.Add("LOOP", FindStateSection(*section, "LOOP")->payload);
    sections.Finish();
    chunk.insert(chunk.end(), extension.begin(), extension.end());

    LooperHost target(mHost, kRate, kBlock);
    ASSERT_EQ(SetChunk(target, chunk), 1);
    LooperHost reference(mHost, kRate, kBlock);
    ASSERT_EQ(SetChunk(reference, mGood), 1);
    EXPECT_EQ(Describe(target.Plug()), Describe(reference.Plug()));
}

// Projects saved by every version store the transport as these numbers.
TEST_F(HostileChunk, StoredPlayStatesKeepTheirNumbers)
{
    struct Stored
    {
        std::int32_t number;
        sovel::PlayState state;
    };
    const Stored cases[] = {{0, sovel::PlayState::kPlaying},
                            {1, sovel::PlayState::kPaused},
                            {2, sovel::PlayState::kStopped}};
    for (const Stored& c : cases)
    {
        Chunk chunk = mGood;
        std::memcpy(chunk.data() + PayloadStart() + 8, &c.number, sizeof c.number);
        LooperHost target(mHost, kRate, kBlock);
        ASSERT_EQ(SetChunk(target, chunk), 1) << c.number;
        EXPECT_EQ(target.Plug().PlayState(), c.state) << c.number;
        Chunk saved = GetChunk(target, 0);
        ASSERT_GT(saved.size(), PayloadStart() + 12) << c.number;
        std::int32_t resaved = -1;
        std::memcpy(&resaved, saved.data() + PayloadStart() + 8, sizeof resaved);
        EXPECT_EQ(resaved, c.number);
    }
    Chunk negative = mGood;
    const std::int32_t minusOne = -1;
    std::memcpy(negative.data() + PayloadStart() + 8, &minusOne, sizeof minusOne);
    ExpectRefused(negative, "negative play state");
}

// The bindings travel with the project and replace those the instance had (from its map
// file); a chunk without them leaves the instance's own; bad bindings are refused with the loops.
TEST_F(HostileChunk, TheProjectBringsItsMidiBindings)
{
    const MidiMapEntry toRecord{kRecord, MidiMapEntry::ChannelMask(2)};
    LooperHost source(mHost, kRate, kBlock);
    Perform(source, kRate / 10);
    source.Set(kWet, 0.25);
    source.Plug().SetMidiBinding(MidiBindingKind::Controller, 20, toRecord);
    source.Plug().SetMidiBinding(MidiBindingKind::Note, 60, {kUndo, MidiMapEntry::kAllChannels});
    const Chunk chunk = GetChunk(source, 0);

    LooperHost target(mHost, kRate, kBlock);
    target.Plug().SetMidiBinding(MidiBindingKind::Controller, 20, {kStop, 1});
    target.Plug().SetMidiBinding(MidiBindingKind::Controller, 21, {kPlay, 1});
    ASSERT_EQ(SetChunk(target, chunk), 1);
    EXPECT_TRUE(target.Plug().MidiBindings().SameAs(source.Plug().MidiBindings()));

    // A chunk of settings only, as older versions wrote: the bindings stay.
    LooperHost older(mHost, kRate, kBlock);
    older.Plug().SetMidiBinding(MidiBindingKind::Controller, 21, {kPlay, 1});
    const MidiMap own = older.Plug().MidiBindings();
    ASSERT_EQ(SetChunk(older, Chunk(chunk.begin(), chunk.begin() + long(kParamsEnd))), 1);
    EXPECT_TRUE(older.Plug().MidiBindings().SameAs(own));

    // Bindings that do not parse: nothing of the extension is taken.
    const auto sections =
        ParseStateSections({chunk.data() + kParamsEnd, chunk.size() - kParamsEnd});
    ASSERT_TRUE(sections.has_value());
    const StateSection* midi = FindStateSection(*sections, "MIDI");
    ASSERT_NE(midi, nullptr);
    Chunk bad = chunk;
    bad[std::size_t(midi->payload.data() - chunk.data()) + 4] = 99; // a newer bindings version
    ExpectRefused(bad, "bindings version");
    LooperHost kept(mHost, kRate, kBlock);
    ASSERT_EQ(SetChunk(kept, bad), 0);
    EXPECT_TRUE(kept.Plug().MidiBindings().SameAs(MidiMap()));
}

// What libsndfile reads from a stereo file: the interleaved samples, the rate and the count.
std::vector<float> ReadStereo(const std::string& path, int& rate)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file || info.channels != 2)
        return {};
    std::vector<float> samples(size_t(info.frames) * 2);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    rate = info.samplerate;
    return samples;
}

TEST_F(LoopState, ExportWritesEachTrackAsItSoundsAndEachLayer)
{
    LooperHost looper(mHost, kRate, kBlock);
    Perform(looper, kRate / 10);
    looper.Silence(kSettleFrames);
    const TempFolder exportFolder("sovel-export");
    ASSERT_FALSE(exportFolder.Path().empty());
    std::string folder = exportFolder.Path();
    AEffect* effect = looper.Effect();
    const intptr_t files = effect->dispatcher(effect, effVendorSpecific, Doravo::kExportLoopsCall,
                                              0, folder.data(), 0.0f);
    Doravo& plug = looper.Plug();
    int expected = 0;
    for (int t = 0; t < Doravo::kTrackCount; ++t)
        expected += plug.TrackAt(t).ActiveLayers() > 0 ? plug.TrackAt(t).ActiveLayers() + 1 : 0;
    EXPECT_EQ(files, expected);

    // A layer: its recording over one cycle from where the cycle begins.
    int rate = 0;
    const sovel::LoopChannel& second = plug.TrackAt(0).Layer(1)->Left();
    const std::vector<float> layer = ReadStereo(std::string(folder) + "/Track A layer 2.wav", rate);
    EXPECT_EQ(rate, kRate);
    ASSERT_EQ(layer.size(), 2u * size_t(second.CycleLength()));
    for (int k = 0; k < second.CycleLength(); ++k)
    {
        bool readable = false;
        const double x = second.SampleAt((second.Origin() + k) % second.CycleLength(), readable);
        ASSERT_EQ(layer[2 * size_t(k)], float(x)) << k;
    }

    // A track: what the looper plays from the cycle start with the track alone.
    const std::vector<float> track = ReadStereo(std::string(folder) + "/Track A.wav", rate);
    ASSERT_EQ(track.size(), 2u * size_t(plug.TrackAt(0).LongestLength()));
    looper.Set(kTrackSoloFirst, 1);
    looper.Press(kTrackRewindFirst);
    looper.ClearCollected();
    looper.Silence(plug.TrackAt(0).LongestLength());
    double peak = 0.0;
    for (size_t i = 0; i < track.size() / 2; ++i)
    {
        peak = std::max(peak, std::abs(double(track[2 * i])));
        for (int c = 0; c < 2; ++c)
            ASSERT_NEAR(track[2 * i + size_t(c)], looper.Collected(c)[i], 1e-6) << i;
    }
    EXPECT_GT(peak, 0.05);

    // A folder that cannot be written to fails the export.
    EXPECT_EQ(effect->dispatcher(effect, effVendorSpecific, Doravo::kExportLoopsCall, 0,
                                 const_cast<char*>("/nonexistent/folder"), 0.0f),
              -1);
}

// A chunk written by the 64-bit module (the fixture) loads here and sounds like the chunk this
// build writes for the same performance. Both word sizes compute the same doubles, so the
// 32-bit build writes the very same bytes. SOVEL_WRITE_LOOP_FIXTURE=path writes this build's.
TEST_F(LoopState, ChunksAreTheSameOnEitherWordSize)
{
    LooperHost original(mHost, kRate, kBlock);
    Perform(original, 2400);
    const Chunk own = GetChunk(original, 0);
    if (const char* path = std::getenv("SOVEL_WRITE_LOOP_FIXTURE"))
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(own.data()), std::streamsize(own.size()));
    }
    std::ifstream file(std::string(SOVEL_FIXTURE_DIR) + "/loops.bin", std::ios::binary);
    ASSERT_TRUE(file);
    const Chunk fixture((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(FirstDifference(own, fixture), -1);

    LooperHost fromFixture(mHost, kRate, kBlock);
    LooperHost fromOwn(mHost, kRate, kBlock);
    ASSERT_EQ(SetChunk(fromFixture, fixture), 1);
    ASSERT_EQ(SetChunk(fromOwn, own), 1);
    EXPECT_EQ(Describe(fromFixture.Plug()), Describe(fromOwn.Plug()));
    ExpectSameOutput(fromFixture, fromOwn, kRate);
}
} // namespace
