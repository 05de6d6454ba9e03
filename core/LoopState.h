// The "LOOP" section of the bank chunk: every track's stack of layers (active, redo and a
// parked take) with their samples, settings and play heads, each track's focus layer and the
// transport. Saving happens in two halves: a snapshot of everything but the samples, taken
// under the plug-in lock together with the parameter values, and the encoding, which runs on
// the host's thread and fetches the samples through a LoopSampleSource in short steps.
// Loading decodes into new stacks on the host's thread; the plug-in swaps them in under the
// lock.
//
// Payload: uint32 section version, uint32 codec id (SampleCodecId), int32 play state (0 playing,
// 1 paused, 2 stopped), int32 playing flag, uint32 track count, then per track: int32 active
// layers, int32 focus layer, int32 longest length, int32 longest index, uint32 layer count,
// uint8 parked take; the layer records (stack order, then the parked take);
// a layer record is uint8 flags (bit 0 muted), 4 doubles of pan state and two channels; a
// channel is its LoopChannel::State field by field, uint32 stored samples, uint64 encoded
// bytes and the encoded samples (SampleCodec segments).
#pragma once

#include "engine/IndexableList.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

constexpr std::uint32_t kLoopSectionVersion = 1;
constexpr int kLoopTracks = 4;

struct LoopLayerSnapshot
{
    sovel::StereoLoop::PanState pan{};
    bool muted = false;
    std::array<sovel::LoopChannel::State, 2> channels{};
    // Where the samples are read from: an index into the track's stack, or kFromPending.
    int source = 0;
    static constexpr int kFromPending = -1;
};

struct LoopTrackSnapshot
{
    std::vector<LoopLayerSnapshot> layers; // the stack, then the parked take if there is one
    int activeLayers = 0;
    int focusLayer = 0;
    int longestLength = 0;
    int longestIndex = 0;
    bool parkedTake = false;
    std::uint64_t stackEdits = 0; // the track's StackEdits() when the snapshot was taken
};

struct LoopSnapshot
{
    sovel::PlayState playState = sovel::PlayState::kPlaying;
    std::int32_t playingFlag = 0;
    std::array<LoopTrackSnapshot, kLoopTracks> tracks;
};

// The layer as saved; a take that is running is saved as the layer it would be if stopped
// with the given record direction.
LoopLayerSnapshot SnapshotLayer(const sovel::StereoLoop& layer, int source);
LoopLayerSnapshot SnapshotRunningTake(const sovel::StereoLoop& pending, int recordDirection);

// The longest active layer of the snapshot, found as the track finds it.
void FindLongestLayer(LoopTrackSnapshot& track);

// Hands out the samples of the layers of a snapshot. Copy returns false when the track's
// stack changed since the snapshot (the save then starts again).
class LoopSampleSource
{
  public:
    virtual ~LoopSampleSource() = default;
    virtual bool Copy(int track, const LoopLayerSnapshot& layer, int channel, int first, int count,
                      double* out) = 0;
};

// Appends the section payload; false when the source refused or encoding failed.
bool EncodeLoops(const LoopSnapshot& snapshot, LoopSampleSource& source,
                 std::vector<std::uint8_t>& payload);

// Stacks decoded from a payload, ready to be swapped in.
struct RestoredLoops
{
    std::array<sovel::Track::Stack, kLoopTracks> stacks;
    std::array<int, kLoopTracks> focusLayers{};
    sovel::PlayState playState = sovel::PlayState::kPlaying;
    std::int32_t playingFlag = 0;
};

// False for a payload that is truncated, corrupt, of a newer version or codec, or describes
// a layer the engine could not play; `out` is then unusable.
bool DecodeLoops(std::span<const std::uint8_t> payload, RestoredLoops& out);
