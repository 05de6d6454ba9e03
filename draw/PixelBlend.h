// Pixel arithmetic shared by every drawing operation. Pixels are 32-bit ARGB with premultiplied
// alpha (the cairo image layout); colours handed in by callers are straight (not premultiplied)
// alpha << 24 | red << 16 | green << 8 | blue.
#pragma once

#include <cstdint>

enum class BlendMode
{
    Copy,    // source over destination, using the source's alpha
    Clobber, // plain copy: the source replaces the destination, alpha included
    Add,     // source added to the destination, scaled by the source's alpha
    Dodge,   // colour dodge, scaled by the source's alpha
};

uint32_t PremultiplyPixel(uint32_t straight);
uint32_t UnpremultiplyPixel(uint32_t premultiplied);

// Combines one premultiplied source pixel into dest. weight (0..1) is the operation's opacity.
void CompositePixel(uint32_t& dest, uint32_t source, float weight, BlendMode mode);
