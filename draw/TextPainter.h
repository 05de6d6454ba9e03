// Single-line text drawn into a bitmap with a transparent background. The text's cell top sits on
// the rectangle's top; alignment is horizontal within the rectangle, which does not clip.
#pragma once

#include "draw/MemoryBitmap.h"
#include "draw/TextFont.h"

#include <cstdint>
#include <string>

enum class TextAlign
{
    Left,
    Centre,
    Right,
};

// colour is straight ARGB. orientationDegrees turns the text counter-clockwise about its anchor.
void DrawText(MemoryBitmap& bitmap, const TextFont& font, const char* text, uint32_t colour,
              const PixelRect& rect, TextAlign align, double orientationDegrees,
              const PixelRect& clip);

// The advance width of the text in pixels.
double MeasureText(const TextFont& font, const char* text);

// Bytes that are not valid UTF-8 become '?', so any byte string can be shown.
std::string SanitizeUtf8(const char* text);
