// The one copy from the editor's memory bitmaps to an X11 window.
#pragma once

#include "draw/MemoryBitmap.h"
#include "gui/IRECT.h"

#include <X11/Xlib.h>

namespace X11Blit
{
// Copies area of bitmap to the same place in window, through the visual's colour masks: a 24-bit
// RGB visual borrows the bitmap's memory, any other converts pixel by pixel.
void PutBitmap(Display* display, Window window, GC gc, Visual* visual, int depth,
               const MemoryBitmap& bitmap, const IRECT& area);
} // namespace X11Blit
