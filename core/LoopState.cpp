/*
 * Encodes and decodes the loop section. EncodeLoops writes a header, then per track its counts,
 * then per layer its mute flag, pan state and two channels; each channel's state fields are
 * followed by its samples, fetched from a LoopSampleSource in short steps and compressed segment
 * by segment. DecodeLoops reads the same order back and checks every count and range before
 * building layers through the StereoLoop and LoopChannel restore calls. ForEachField keeps the
 * field order identical in both directions. The snapshot helpers build the sample-free
 * LoopLayerSnapshot that encoding consumes, and one segment buffer and one codec object are reused
 * across all channels of a call.
 */
#include "core/LoopState.h"

#include "core/ByteStream.h"
#include "core/SampleCodec.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

using sovel::LoopChannel;
using sovel::StereoLoop;

namespace
{
// Samples copied per call to the source: each call holds the plug-in lock, so it stays short
// (32 KB of copying).
constexpr int kCopyStepSamples = 4096;
// A stack deeper than a track holds is refused; that also bounds what a hostile chunk can make
// the loader allocate before the samples are checked.
constexpr std::uint32_t kMaxLayers = sovel::Track::kMaxLayers;

// The play state's number in the payload, spelled out so that the enum may change.
std::int32_t StoredPlayState(sovel::PlayState state)
{
    // A value not named in the switch also falls out of it and is stored as 2, like stopped.
    switch (state)
    {
    case sovel::PlayState::kPlaying:
        return 0;
    case sovel::PlayState::kPaused:
        return 1;
    case sovel::PlayState::kStopped:
        break;
    }
    return 2;
}

// False for a number no version wrote.
bool PlayStateFromStored(std::int32_t stored, sovel::PlayState& state)
{
    // Decoding goes through StoredPlayState so the two directions cannot disagree; a stored 1
    // matches on the second candidate, kPaused.
    constexpr sovel::PlayState kStates[] = {sovel::PlayState::kPlaying, sovel::PlayState::kPaused,
                                            sovel::PlayState::kStopped};
    for (sovel::PlayState candidate : kStates)
    {
        if (StoredPlayState(candidate) == stored)
        {
            state = candidate;
            return true;
        }
    }
    return false;
}

// Every field of a channel state, in the saved order; f is called with each as a reference.
template <typename State, typename F> void ForEachField(State& s, F&& f)
{
    // EncodeChannel and DecodeChannel both walk this list, so adding, dropping or reordering a
    // field changes the payload layout that kLoopSectionVersion guards.
    f(s.recorded), f(s.cycleLength), f(s.startIndex), f(s.endIndex), f(s.windowStart);
    f(s.windowEnd), f(s.origin), f(s.multiplyCount), f(s.cycleCounter), f(s.totalLength);
    f(s.defaultPhase), f(s.phase), f(s.trackPhase), f(s.effectivePhase), f(s.phaseOffset);
    f(s.defaultLevel), f(s.level), f(s.trackLevel), f(s.effectiveLevel), f(s.panGain);
    f(s.defaultFeedback), f(s.feedback), f(s.trackFeedback), f(s.effectiveFeedback);
    f(s.decay), f(s.recordAttenuation), f(s.gain), f(s.defaultBlend), f(s.blend);
    f(s.trackBlend), f(s.effectiveBlend), f(s.defaultDirection), f(s.direction), f(s.reverse);
    f(s.pingPong), f(s.defaultRate), f(s.rate), f(s.trackRate), f(s.effectiveRate);
    f(s.playPosition), f(s.displayPosition), f(s.sampleRate), f(s.marginLength);
    f(s.marginWritten), f(s.marginRate);
}

bool EncodeChannel(int track, const LoopLayerSnapshot& layer, int channel, LoopSampleSource& source,
                   SampleEncoder& encoder, std::vector<double>& segment, ByteWriter& writer,
                   std::vector<std::uint8_t>& payload)
{
    LoopChannel::State state = layer.channels[size_t(channel)];
    ForEachField(state, [&writer](auto& field) { writer.Put(field); });
    // The sample count is written, then an 8-byte placeholder for the encoded length, which is
    // patched once the segments are written because the compressed size is unknown until then.
    const int stored = LoopChannel::StoredSamples(state);
    writer.Put<std::uint32_t>(std::uint32_t(stored));
    const std::size_t lengthAt = writer.Size();
    writer.Put<std::uint64_t>(0);
    // Segments are kSegmentSamples long except the last; with stored equal to two and a half
    // segments there are two full ones and a half one. With stored 0 nothing is written after the
    // zero length.
    for (int first = 0; first < stored; first += SampleEncoder::kSegmentSamples)
    {
        const int count = std::min(SampleEncoder::kSegmentSamples, stored - first);
        segment.resize(size_t(count));
        // At most kCopyStepSamples are copied per Copy call; a 10000-sample segment takes calls of
        // 4096, 4096 and 1808.
        for (int done = 0; done < count; done += kCopyStepSamples)
        {
            const int step = std::min(kCopyStepSamples, count - done);
            // A refusal from the source, such as a changed stack, ends the encode with false and
            // leaves payload partly written.
            if (!source.Copy(track, layer, channel, first + done, step, segment.data() + done))
                return false;
        }
        // The encoder appends straight to payload, the vector the writer also fills, so the length
        // patch below relies on writer.Size() counting these bytes.
        if (!encoder.AppendSegment(segment.data(), count, payload))
            return false;
    }
    // The stored length counts only the encoded bytes, not the 8-byte length field itself.
    writer.PutAt<std::uint64_t>(lengthAt, writer.Size() - lengthAt - sizeof(std::uint64_t));
    return true;
}

// Walks the segments of an encoded channel: f(bytes, first, count) for each; false when they
// do not cover `stored` samples exactly or f refuses one.
template <typename F>
bool ForEachSegment(std::span<const std::uint8_t> encodedBytes, std::uint32_t stored, F&& f)
{
    // Each segment is a uint32 byte size followed by that many bytes; the sample count of a
    // segment is not stored but recomputed from stored, exactly as the encoder split it.
    ByteReader encoded(encodedBytes);
    for (std::uint32_t first = 0; first < stored; first += SampleEncoder::kSegmentSamples)
    {
        const int count =
            int(std::min<std::uint32_t>(SampleEncoder::kSegmentSamples, stored - first));
        std::uint32_t size = 0;
        encoded.Get(size);
        const auto bytes = encoded.Take(size);
        if (!encoded.Ok() || !f(bytes, int(first), count))
            return false;
    }
    // Bytes left over in the channel's span fail the walk; with stored 0 the span must be empty.
    return encoded.AtEnd();
}

bool DecodeChannel(ByteReader& reader, LoopChannel& channel, SampleDecoder& decoder,
                   std::vector<double>& segment)
{
    // The state is read into a zeroed struct field by field, in the saved order.
    LoopChannel::State state{};
    ForEachField(state, [&reader](auto& field) { reader.Get(field); });
    std::uint32_t stored = 0;
    std::uint64_t encodedBytes = 0;
    reader.Get(stored);
    reader.Get(encodedBytes);
    const auto encoded = reader.Take(encodedBytes);
    // The first walk only checks each segment's header with Announces, so a state the engine
    // cannot play, a count that disagrees with the state, or segments that do not cover it are
    // refused before Restore runs and before any sample is decoded.
    if (!reader.Ok() || !LoopChannel::IsPlayable(state) ||
        stored != std::uint32_t(LoopChannel::StoredSamples(state)) ||
        !ForEachSegment(encoded, stored,
                        [](std::span<const std::uint8_t> bytes, int, int count)
                        { return SampleDecoder::Announces(bytes, count); }) ||
        !channel.Restore(state))
    {
        return false;
    }
    // The second walk decodes each segment into the shared buffer and writes it at its position; a
    // short write from WriteStoredSamples fails the channel.
    return ForEachSegment(encoded, stored,
                          [&](std::span<const std::uint8_t> bytes, int first, int count)
                          {
                              segment.resize(size_t(count));
                              return decoder.DecodeSegment(bytes, count, segment.data()) &&
                                     channel.WriteStoredSamples(first, count, segment.data()) ==
                                         count;
                          });
}

sovel::LayerPtr DecodeLayer(ByteReader& reader, SampleDecoder& decoder,
                            std::vector<double>& segment)
{
    std::uint8_t flags = 0;
    StereoLoop::PanState pan{};
    reader.Get(flags);
    reader.Get(pan.defaultPan);
    reader.Get(pan.pan);
    reader.Get(pan.trackPan);
    reader.Get(pan.effectivePan);
    // The layer is allocated without throwing, so running out of memory is refused like corrupt
    // input.
    sovel::LayerPtr layer(new (std::nothrow) StereoLoop);
    if (!reader.Ok() || !layer || !layer->RestorePan(pan))
        return nullptr;
    // Only bit 0 of the flags is used; the other bits are ignored.
    layer->SetMuted((flags & 1) != 0);
    if (!DecodeChannel(reader, layer->Left(), decoder, segment) ||
        !DecodeChannel(reader, layer->Right(), decoder, segment))
    {
        return nullptr;
    }
    return layer;
}
} // namespace

// Only settings and play heads are copied; source tells the sample source where to fetch the
// samples later.
LoopLayerSnapshot SnapshotLayer(const StereoLoop& layer, int source)
{
    LoopLayerSnapshot snapshot;
    snapshot.pan = layer.SavedPan();
    snapshot.muted = layer.Muted();
    snapshot.channels = {layer.Left().SavedState(), layer.Right().SavedState()};
    snapshot.source = source;
    return snapshot;
}

LoopLayerSnapshot SnapshotRunningTake(const StereoLoop& pending, int recordDirection)
{
    LoopLayerSnapshot snapshot = SnapshotLayer(pending, LoopLayerSnapshot::kFromPending);
    for (LoopChannel::State& s : snapshot.channels)
    {
        // What stopping does: the take's length is fixed and its record direction applied.
        s.totalLength = std::int64_t(s.multiplyCount) * s.cycleLength;
        s.defaultDirection = s.direction = recordDirection;
        // A forward record direction leaves both reverse and pingPong at 0.
        s.reverse = recordDirection == sovel::kDirectionReverse ? 1 : 0;
        s.pingPong = recordDirection == sovel::kDirectionPingPong ? 1 : 0;
    }
    return snapshot;
}

// Only active layers that exist in the snapshot are compared, and only the left channel. Length is
// totalLength over effectiveRate, truncated and clamped to INT32_MAX; 96000 at rate 2.0 gives
// 48000. A tie keeps the earlier index because the test is strict, and with no active layers the
// result is length 0 at index 0.
void FindLongestLayer(LoopTrackSnapshot& track)
{
    track.longestLength = 0;
    track.longestIndex = 0;
    for (int i = 0; i < track.activeLayers && i < int(track.layers.size()); ++i)
    {
        const LoopChannel::State& c = track.layers[size_t(i)].channels[0];
        const double length = std::trunc(double(c.totalLength) / c.effectiveRate);
        const int clamped = length > double(INT32_MAX) ? INT32_MAX : int(length);
        if (clamped > track.longestLength)
        {
            track.longestLength = clamped;
            track.longestIndex = i;
        }
    }
}

bool EncodeLoops(const LoopSnapshot& snapshot, LoopSampleSource& source,
                 std::vector<std::uint8_t>& payload)
{
    ByteWriter writer(payload);
    writer.Put<std::uint32_t>(kLoopSectionVersion);
    writer.Put<std::uint32_t>(std::uint32_t(SampleCodecId::kZstdBytePlanes));
    writer.Put<std::int32_t>(StoredPlayState(snapshot.playState));
    writer.Put<std::int32_t>(snapshot.playingFlag);
    writer.Put<std::uint32_t>(kLoopTracks);
    SampleEncoder encoder;
    std::vector<double> segment;
    for (int t = 0; t < kLoopTracks; ++t)
    {
        const LoopTrackSnapshot& track = snapshot.tracks[size_t(t)];
        // The stored layer count leaves out the parked take, which the decoder reads separately
        // when the parked byte is 1.
        const auto stackLayers = track.layers.size() - (track.parkedTake ? 1 : 0);
        writer.Put<std::int32_t>(track.activeLayers);
        writer.Put<std::int32_t>(track.focusLayer);
        writer.Put<std::int32_t>(track.longestLength);
        writer.Put<std::int32_t>(track.longestIndex);
        writer.Put<std::uint32_t>(std::uint32_t(stackLayers));
        writer.Put<std::uint8_t>(track.parkedTake ? 1 : 0);
        // Every layer is written, the parked take last.
        for (const LoopLayerSnapshot& layer : track.layers)
        {
            writer.Put<std::uint8_t>(layer.muted ? 1 : 0);
            writer.Put(layer.pan.defaultPan);
            writer.Put(layer.pan.pan);
            writer.Put(layer.pan.trackPan);
            writer.Put(layer.pan.effectivePan);
            for (int c = 0; c < 2; ++c)
            {
                if (!EncodeChannel(t, layer, c, source, encoder, segment, writer, payload))
                    return false;
            }
        }
    }
    return true;
}

bool DecodeLoops(std::span<const std::uint8_t> payload, RestoredLoops& out)
{
    ByteReader reader(payload);
    std::uint32_t version = 0, codec = 0, tracks = 0;
    std::int32_t playState = 0;
    reader.Get(version);
    reader.Get(codec);
    reader.Get(playState);
    reader.Get(out.playingFlag);
    reader.Get(tracks);
    // The version and codec must match exactly, and the track count must be kLoopTracks.
    if (!reader.Ok() || version != kLoopSectionVersion ||
        codec != std::uint32_t(SampleCodecId::kZstdBytePlanes) || tracks != kLoopTracks ||
        !PlayStateFromStored(playState, out.playState) ||
        (out.playingFlag != 0 && out.playingFlag != 1))
    {
        return false;
    }
    SampleDecoder decoder;
    std::vector<double> segment;
    for (int t = 0; t < kLoopTracks; ++t)
    {
        // The ranges let focus equal the layer count and let the longest index be 0 when no layer
        // is active, since it is checked against max(active, 1).
        sovel::Track::Stack& stack = out.stacks[size_t(t)];
        std::int32_t active = 0, focus = 0;
        std::uint32_t count = 0;
        std::uint8_t parked = 0;
        reader.Get(active);
        reader.Get(focus);
        reader.Get(stack.longestLength);
        reader.Get(stack.longestIndex);
        reader.Get(count);
        reader.Get(parked);
        if (!reader.Ok() || count > kMaxLayers || active < 0 || std::uint32_t(active) > count ||
            focus < 0 || std::uint32_t(focus) > count || parked > 1 || stack.longestLength < 0 ||
            stack.longestIndex < 0 || stack.longestIndex >= std::max(active, 1))
        {
            return false;
        }
        // A failed ReserveRoom fails the whole load.
        if (!stack.ReserveRoom())
            return false;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            sovel::LayerPtr layer = DecodeLayer(reader, decoder, segment);
            if (!layer)
                return false;
            stack.layers.push_back(std::move(layer));
        }
        // Without a parked take a fresh empty layer is allocated, again without throwing, and each
        // of its channels is given capacity for one sample.
        stack.pending = parked ? DecodeLayer(reader, decoder, segment)
                               : sovel::LayerPtr(new (std::nothrow) StereoLoop);
        if (!stack.pending)
            return false;
        if (!parked)
            stack.pending->ForBoth([](LoopChannel& c) { c.EnsureCapacity(1); });
        stack.activeLayers = active;
        out.focusLayers[size_t(t)] = focus;
    }
    // Bytes after the last track refuse the payload; on any failure out holds partly built stacks.
    return reader.AtEnd();
}
