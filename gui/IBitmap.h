// A bitmap as the controls see it: the back-end image (owned by the process-wide bitmap cache),
// the whole strip's size and the number of frames stacked vertically in it. An IBitmap without
// data (a resource that could not be loaded) draws nothing.
#pragma once

class MemoryBitmap;

struct IBitmap
{
    MemoryBitmap* mData = nullptr;
    int mW = 0;
    int mH = 0;
    int mN = 1;

    IBitmap() = default;
    IBitmap(MemoryBitmap* data, int w, int h, int n = 1) : mData(data), mW(w), mH(h), mN(n) {}

    // The height of one frame.
    int FrameH() const { return mN > 1 ? mH / mN : mH; }
};
