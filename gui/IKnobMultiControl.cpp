/*
 * Draws a knob as one frame of a bitmap strip; the value picks the frame and its source row
 * through IBitmapControl's helpers, and the control's rectangle is one frame in size.
 */
#include "gui/IKnobMultiControl.h"

#include "gui/IBitmapControl.h"
#include "gui/IGraphics.h"

IKnobMultiControl::IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIdx,
                                     const IBitmap& bitmap, Direction direction, double gearing)
    : IKnobControl(plug, IRECT(x, y, x + bitmap.mW, y + bitmap.FrameH()), paramIdx, direction,
                   gearing),
      mBitmap(bitmap)
{}

bool IKnobMultiControl::Draw(IGraphics* graphics)
{
    const int frame = IBitmapControl::FrameForValue(mValue, mBitmap.mN);
    IRECT dest = mRECT;
    return graphics->DrawBitmap(
        &mBitmap, &dest, 0, IBitmapControl::FrameSourceRow(frame, mBitmap.mN, mBitmap.mH), &mBlend);
}
