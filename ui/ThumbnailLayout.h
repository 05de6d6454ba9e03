// Where one layer of a track sits within the track's longest active layer, in the pixel columns
// of a layer thumbnail. Pure arithmetic on the track's read-outs, so it can be checked without
// drawing.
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

namespace ThumbnailLayoutOf
{
// left and right are the thumbnail's horizontal bounds (right exclusive).
ThumbnailLayout Compute(const sovel::IndexableList<sovel::StereoLoop>* track, int layerIndex,
                        int left, int right) noexcept;
} // namespace ThumbnailLayoutOf
