// Where one layer of a track sits within the track's longest active layer, in the pixel columns
// of a layer thumbnail. Measure reads the track (plug-in side, under the plug-in lock) into a
// plain span; Compute turns a span into pixels, so thumbnails draw from a copy with no lock.
#pragma once

#include "engine/IndexableList.h"

struct ThumbnailSegment
{
    int left = 0;
    int width = 0;
};

struct ThumbnailLayout
{
    bool drawn = false;  // false: nothing to draw (no layer, or a layer of no duration)
    bool active = false; // an active layer (else a redo layer)
    bool muted = false;  // the layer's own mute is on
    ThumbnailSegment main;
    bool wrapped = false; // the part that runs past the layer's end, drawn from the start
    ThumbnailSegment wrap;
};

// One layer's place in its track, in samples at rate 1.
struct ThumbnailSpan
{
    int layerIndex = -1; // 0-based index into the track's stack; -1: no layer
    bool drawn = false;  // a layer of some duration
    bool active = false; // an active layer (else a redo layer)
    bool muted = false;  // the layer's own mute is on
    double duration = 0.0;
    double start = 0.0;    // where the layer's cycle starts within its duration
    double recorded = 0.0; // what was recorded of it
    double longest = 0.0;  // the track's longest active layer; 0 when there is none

    bool operator==(const ThumbnailSpan&) const = default;
};

namespace ThumbnailLayoutOf
{
// Bounded: reads the layer and the track's longest layer only. No allocation.
ThumbnailSpan Measure(const sovel::IndexableList<sovel::StereoLoop>* track,
                      int layerIndex) noexcept;
// left and right are the thumbnail's horizontal bounds (right exclusive).
ThumbnailLayout Compute(const ThumbnailSpan& span, int left, int right) noexcept;
inline ThumbnailLayout Compute(const sovel::IndexableList<sovel::StereoLoop>* track, int layerIndex,
                               int left, int right) noexcept
{
    return Compute(Measure(track, layerIndex), left, right);
}
} // namespace ThumbnailLayoutOf
