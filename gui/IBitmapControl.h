// A control drawn as one frame of a bitmap strip, chosen by the value.
#pragma once

#include "gui/IBitmap.h"
#include "gui/IControl.h"

class IBitmapControl : public IControl
{
  public:
    // The rectangle is (x, y) and one frame's size.
    IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                   IChannelBlend::Method blendMethod = IChannelBlend::kBlendNone);
    // A bitmap stretched over no particular size: the rectangle is given.
    IBitmapControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IBitmap& bitmap,
                   IChannelBlend::Method blendMethod = IChannelBlend::kBlendNone);

    bool Draw(IGraphics* graphics) override;

    const IBitmap& GetBitmap() const { return mBitmap; }

    // Frame 1..N for value (N = frames), as every frame-strip control picks it.
    static int FrameForValue(double value, int frames);
    // The first source row of frame (1..N) within a strip of the given height.
    static int FrameSourceRow(int frame, int frames, int height);

  protected:
    IBitmap mBitmap;
};
