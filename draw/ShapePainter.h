// Points, lines, arcs, circles and filled rectangles drawn into a bitmap. Colours are straight
// ARGB; the effective opacity is the colour's alpha times the style's weight. Nothing is drawn
// outside clip.
#pragma once

#include "draw/MemoryBitmap.h"
#include "draw/PixelBlend.h"

#include <cstdint>

struct ShapeStyle
{
    uint32_t colour = 0xFF000000u;
    float weight = 1.0f;
    BlendMode mode = BlendMode::Copy;
    bool antialias = false;
};

void DrawPixel(MemoryBitmap& bitmap, int x, int y, const ShapeStyle& style, const PixelRect& clip);
// Writes the colour as it is, no blending.
void ForcePixel(MemoryBitmap& bitmap, int x, int y, uint32_t colour);
// The straight colour of a pixel; 0 outside the bitmap.
uint32_t ReadPixel(const MemoryBitmap& bitmap, int x, int y);

void FillRectangle(MemoryBitmap& bitmap, const PixelRect& area, const ShapeStyle& style,
                   const PixelRect& clip);
// One-pixel-wide line between pixel positions (x1, y1) and (x2, y2), both ends included.
void DrawLine(MemoryBitmap& bitmap, double x1, double y1, double x2, double y2,
              const ShapeStyle& style, const PixelRect& clip);
// Angles in radians, 0 pointing up and growing clockwise, as a knob turns.
void DrawArc(MemoryBitmap& bitmap, double centreX, double centreY, double radius, double minAngle,
             double maxAngle, const ShapeStyle& style, const PixelRect& clip);
// The one-pixel outline just inside area.
void DrawFrame(MemoryBitmap& bitmap, const PixelRect& area, const ShapeStyle& style,
               const PixelRect& clip);
void DrawCircle(MemoryBitmap& bitmap, double centreX, double centreY, double radius,
                const ShapeStyle& style, const PixelRect& clip);
