/*
 * Wraps a cairo ARGB32 image surface as a pixel buffer that callers write directly. Resize
 * replaces the surface while keeping the overlapping pixels. Bits flushes cairo's pending drawing
 * before handing out the data, and MarkDirty must follow direct writes so that cairo rereads them.
 */
#include "draw/MemoryBitmap.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>

namespace
{
cairo_surface_t* CreateSurface(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // A failed surface is still an object that must be destroyed; callers see only null.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}
} // namespace

MemoryBitmap::MemoryBitmap(int width, int height)
{
    Resize(width, height);
}

MemoryBitmap::~MemoryBitmap()
{
    if (mSurface)
    {
        cairo_surface_destroy(mSurface);
    }
}

bool MemoryBitmap::Resize(int width, int height)
{
    // Negative sizes become 0; an unchanged size keeps the existing surface and its content.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (mSurface && width == mWidth && height == mHeight)
    {
        return true;
    }
    cairo_surface_t* surface = CreateSurface(width, height);
    if (!surface)
    {
        // On failure the old surface and sizes stay in place.
        return false;
    }
    // A new image surface is zero-filled, i.e. transparent black.
    const int rowSpan = cairo_image_surface_get_stride(surface) / 4;
    // The members are replaced only after the copy, because the copy reads the old rows through
    // Row.
    if (mSurface)
    {
        cairo_surface_flush(mSurface);
        auto* dest = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
        const int rows = std::min(height, mHeight);
        const int columns = std::min(width, mWidth);
        for (int y = 0; y < rows; ++y)
        {
            std::memcpy(dest + static_cast<long>(y) * rowSpan, Row(y),
                        static_cast<size_t>(columns) * 4);
        }
        cairo_surface_mark_dirty(surface);
        cairo_surface_destroy(mSurface);
    }
    mSurface = surface;
    mWidth = width;
    mHeight = height;
    mRowSpan = rowSpan;
    return true;
}

uint32_t* MemoryBitmap::Bits()
{
    if (!mSurface)
    {
        return nullptr;
    }
    cairo_surface_flush(mSurface);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(mSurface));
}

const uint32_t* MemoryBitmap::Bits() const
{
    if (!mSurface)
    {
        return nullptr;
    }
    cairo_surface_flush(mSurface);
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(mSurface));
}

void MemoryBitmap::MarkDirty()
{
    if (mSurface)
    {
        cairo_surface_mark_dirty(mSurface);
    }
}
