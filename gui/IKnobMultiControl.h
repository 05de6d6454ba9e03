// A knob drawn as one frame of a bitmap strip, chosen by the value.
#pragma once

#include "gui/IBitmap.h"
#include "gui/IKnobControl.h"

class IKnobMultiControl : public IKnobControl
{
  public:
    // The rectangle is (x, y) and one frame's size.
    IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                      Direction direction = kVertical, double gearing = kDefaultGearing);

    bool Draw(IGraphics* graphics) override;

  protected:
    IBitmap mBitmap;
};
