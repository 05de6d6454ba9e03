// A 32-bit ARGB (premultiplied) bitmap in memory, held by a cairo image surface so that cairo can
// draw shapes and text into it while the blitters work on its pixels directly.
#pragma once

#include "draw/PixelRect.h"

#include <cstdint>

typedef struct _cairo_surface cairo_surface_t;

class MemoryBitmap
{
  public:
    // A bitmap of the given size, all pixels transparent black. Negative sizes count as 0.
    MemoryBitmap(int width, int height);
    ~MemoryBitmap();
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    // Changes the size, keeping the pixels of the overlapping top-left area; new pixels are
    // transparent black. Returns false (and keeps the old bitmap) if the memory is not there.
    bool Resize(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Pixels per row (the row span may exceed the width).
    int RowSpan() const { return mRowSpan; }
    uint32_t* Bits();
    const uint32_t* Bits() const;
    uint32_t* Row(int y) { return Bits() + static_cast<long>(y) * mRowSpan; }
    const uint32_t* Row(int y) const { return Bits() + static_cast<long>(y) * mRowSpan; }
    PixelRect Bounds() const { return {0, 0, mWidth, mHeight}; }

    // For cairo drawing. Call MarkDirty after writing pixels directly.
    cairo_surface_t* Surface() const { return mSurface; }
    void MarkDirty();

  private:
    cairo_surface_t* mSurface = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    int mRowSpan = 0;
};
