// Encodes small test images as PNG in memory, so decoder tests need no files.
#pragma once

#include <cstdint>
#include <vector>

// pixels are straight ARGB, row by row.
std::vector<unsigned char> EncodePng(int width, int height, const std::vector<uint32_t>& pixels);
