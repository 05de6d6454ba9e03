// Decodes a PNG image held in memory into a bitmap. Any colour type and bit depth is accepted;
// the result is premultiplied ARGB.
#pragma once

#include "draw/MemoryBitmap.h"

#include <cstddef>
#include <memory>

// Images wider or taller than this are refused rather than allocated. The tallest image is the
// 101-frame progress ring drawn for 200 % (10908 rows).
constexpr int kMaxPngSide = 16384;

// Null for anything that is not a complete, decodable PNG image of a sane size.
std::unique_ptr<MemoryBitmap> DecodePng(const unsigned char* data, size_t size);
