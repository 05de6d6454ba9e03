/*
 * Encodes straight ARGB pixels as PNG bytes in memory through libpng's simplified write API. The
 * API is called twice: first with no buffer to learn the size, then into a buffer of that size.
 */
#include "PngFixture.h"

#include <png.h>

std::vector<unsigned char> EncodePng(int width, int height, const std::vector<uint32_t>& pixels)
{
    std::vector<png_byte> rgba;
    for (uint32_t p : pixels)
    {
        // Repacks each 0xAARRGGBB value into R, G, B, A bytes, the order PNG_FORMAT_RGBA expects.
        rgba.push_back(static_cast<png_byte>(p >> 16));
        rgba.push_back(static_cast<png_byte>(p >> 8));
        rgba.push_back(static_cast<png_byte>(p));
        rgba.push_back(static_cast<png_byte>(p >> 24));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<unsigned char> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}
