// Copies between bitmaps with a weight (0..1) and a blend mode, plain, scaled or rotated. Every
// operation writes only inside clip and inside the destination; source pixels outside the source
// bitmap count as transparent.
#pragma once

#include "draw/MemoryBitmap.h"
#include "draw/PixelBlend.h"

struct BlitStyle
{
    float weight = 1.0f;
    BlendMode mode = BlendMode::Copy;
};

// The width × height area at (srcX, srcY) of source goes to (destX, destY) of dest.
void BlitBitmap(MemoryBitmap& dest, const MemoryBitmap& source, int destX, int destY, int srcX,
                int srcY, int width, int height, BlitStyle style, const PixelRect& clip);

// sourceArea of source stretched over destArea, filtered bilinearly.
void ScaledBlitBitmap(MemoryBitmap& dest, const MemoryBitmap& source, const PixelRect& destArea,
                      const PixelRect& sourceArea, BlitStyle style, const PixelRect& clip);

// source rotated by angleDegrees (clockwise on screen) about its pivot, the point pivotOffsetY
// pixels below its centre; the pivot lands on (centreX, centreY). Filtered bilinearly.
void RotatedBlitBitmap(MemoryBitmap& dest, const MemoryBitmap& source, double centreX,
                       double centreY, double angleDegrees, double pivotOffsetY, BlitStyle style,
                       const PixelRect& clip);
