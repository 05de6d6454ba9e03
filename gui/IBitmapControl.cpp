/*
 * Draws a control as one frame of a vertical strip. FrameForValue turns the value into a frame
 * number, FrameSourceRow turns that into the frame's top row, and the surface copies from that
 * row.
 */
#include "gui/IBitmapControl.h"

#include "gui/IGraphics.h"

#include <algorithm>
#include <cmath>

// The rectangle is the bitmap's width by one frame's height, so a 3-frame strip 90 rows tall gives
// a 30-row control.
IBitmapControl::IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                               IChannelBlend::Method blendMethod)
    : IControl(plug, IRECT(x, y, x + bitmap.mW, y + bitmap.FrameH()), paramIdx, blendMethod),
      mBitmap(bitmap)
{}

IBitmapControl::IBitmapControl(IPlugBase* plug, const IRECT& rect, int paramIdx,
                               const IBitmap& bitmap, IChannelBlend::Method blendMethod)
    : IControl(plug, rect, paramIdx, blendMethod), mBitmap(bitmap)
{}

int IBitmapControl::FrameForValue(double value, int frames)
{
    // A strip of one frame always shows frame 1.
    if (frames < 2)
    {
        return 1;
    }
    // Computed in double and limited before the conversion, so a wild value cannot overflow.
    const double frame = std::trunc((frames - 1) * value + 0.5) + 1.0;
    // With 5 frames, value 0.5 gives trunc(4 * 0.5 + 0.5) + 1 = 3, and values below 0 or above 1
    // clamp to frame 1 or 5.
    return static_cast<int>(std::clamp(frame, 1.0, static_cast<double>(frames)));
}

int IBitmapControl::FrameSourceRow(int frame, int frames, int height)
{
    if (frames < 2)
    {
        return 0;
    }
    // Rounded to the nearest row: frame 3 of 5 in a 100-row strip starts at row 40.
    return static_cast<int>(static_cast<double>(height) * (frame - 1) / frames + 0.5);
}

bool IBitmapControl::Draw(IGraphics* graphics)
{
    const int frame = FrameForValue(mValue, mBitmap.mN);
    // DrawBitmap takes a rectangle pointer, so it gets a copy rather than mRECT itself.
    IRECT dest = mRECT;
    return graphics->DrawBitmap(&mBitmap, &dest, 0, FrameSourceRow(frame, mBitmap.mN, mBitmap.mH),
                                &mBlend);
}
