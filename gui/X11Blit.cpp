/*
 * Copies a rectangle of a 32-bit memory bitmap into an X11 window through an Xlib image. PutBitmap
 * first clips the area to the bitmap. When the visual's masks match the bitmap's layout, it wraps
 * the bitmap's own rows in an XImage. Otherwise it builds an image of only the clipped rectangle
 * and converts each channel of each pixel with ScaleToMask.
 */
#include "gui/X11Blit.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>

namespace
{
// Scales an 8-bit channel onto the bits of mask, rounding to nearest. For mask 0xF800 the shift is
// 11 and the maximum 31, so channel 128 gives (128*31+127)/255 = 16, placed at bit 11.
uint32_t ScaleToMask(uint32_t channel, unsigned long mask)
{
    // A visual with no bits for this channel contributes nothing; countr_zero of 0 would give a
    // shift of 64.
    if (mask == 0)
    {
        return 0;
    }
    const int shift = std::countr_zero(static_cast<uint64_t>(mask));
    const uint64_t maximum = mask >> shift;
    return static_cast<uint32_t>((channel * maximum + 127) / 255) << shift;
}
} // namespace

void X11Blit::PutBitmap(Display* display, Window window, GC gc, Visual* visual, int depth,
                        const MemoryBitmap& bitmap, const IRECT& area)
{
    // Both paths read only within the clipped rectangle, so its bounds are the bitmap's; an empty
    // rectangle or a null window draws nothing.
    const PixelRect r = area.ToPixelRect().Intersect(bitmap.Bounds());
    if (r.IsEmpty() || !window)
    {
        return;
    }
    // Only masks that put red, green and blue at bits 16, 8 and 0 can take the bitmap's words
    // unchanged.
    const bool sameLayout = (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 &&
                            visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
    if (sameLayout)
    {
        // The bitmap's own memory, borrowed for the copy.
        char* data = reinterpret_cast<char*>(const_cast<uint32_t*>(bitmap.Bits()));
        // The image spans the whole bitmap with its real stride (RowSpan pixels of 4 bytes), so
        // XPutImage reads the clipped rectangle at the same source and destination offsets.
        XImage* image =
            XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                         static_cast<unsigned>(bitmap.Width()),
                         static_cast<unsigned>(bitmap.Height()), 32, bitmap.RowSpan() * 4);
        if (!image)
        {
            return;
        }
        XPutImage(display, window, gc, image, r.left, r.top, r.left, r.top,
                  static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()));
        // Detaching data before XDestroyImage keeps Xlib from freeing memory the bitmap owns.
        image->data = nullptr;
        XDestroyImage(image);
        return;
    }
    // Any other visual: pixel by pixel through its masks.
    XImage* image =
        XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                     static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), 32, 0);
    if (!image)
    {
        return;
    }
    // XDestroyImage frees the image's data itself, so the buffer comes from malloc; bytes_per_line
    // was computed by XCreateImage for this width and depth.
    image->data = static_cast<char*>(
        std::malloc(static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(r.Height())));
    if (!image->data)
    {
        XDestroyImage(image);
        return;
    }
    // Source coordinates are the bitmap's; the image holds only the clipped rectangle, so
    // destination pixels are offset by its top-left corner.
    for (int y = r.top; y < r.bottom; ++y)
    {
        const uint32_t* row = bitmap.Row(y);
        for (int x = r.left; x < r.right; ++x)
        {
            const uint32_t p = row[x];
            XPutPixel(image, x - r.left, y - r.top,
                      ScaleToMask((p >> 16) & 0xFFu, visual->red_mask) |
                          ScaleToMask((p >> 8) & 0xFFu, visual->green_mask) |
                          ScaleToMask(p & 0xFFu, visual->blue_mask));
        }
    }
    XPutImage(display, window, gc, image, 0, 0, r.left, r.top, static_cast<unsigned>(r.Width()),
              static_cast<unsigned>(r.Height()));
    XDestroyImage(image);
}
