/*
 * Checks the PNG signature, reads the header through libpng's simplified API, refuses empty or
 * oversized images, decodes into a packed 8-bit RGBA buffer and then repacks each pixel as
 * premultiplied ARGB into the bitmap's rows. Every failure returns null.
 */
#include "draw/PngDecoder.h"

#include "draw/PixelBlend.h"

#include <png.h>
#include <vector>

std::unique_ptr<MemoryBitmap> DecodePng(const unsigned char* data, size_t size)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
    {
        return nullptr;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
    {
        return nullptr;
    }
    // Checked before the buffer is sized, which caps it at 16384 × 16384 × 4 bytes, 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide ||
        image.height > kMaxPngSide)
    {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
    {
        png_image_free(&image);
        return nullptr;
    }
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    auto bitmap = std::make_unique<MemoryBitmap>(width, height);
    // A bitmap that did not get the requested size is refused rather than written past its rows.
    if (bitmap->Width() != width || bitmap->Height() != height)
    {
        return nullptr;
    }
    const png_byte* in = rgba.data();
    for (int y = 0; y < height; ++y)
    {
        uint32_t* row = bitmap->Row(y);
        for (int x = 0; x < width; ++x, in += 4)
        {
            // libpng's bytes come in R, G, B, A order and are reordered into alpha << 24 | red <<
            // 16 | green << 8 | blue.
            const uint32_t straight = static_cast<uint32_t>(in[3]) << 24 |
                                      static_cast<uint32_t>(in[0]) << 16 |
                                      static_cast<uint32_t>(in[1]) << 8 | in[2];
            row[x] = PremultiplyPixel(straight);
        }
    }
    bitmap->MarkDirty();
    return bitmap;
}
