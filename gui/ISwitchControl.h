// A bitmap control that steps through its frames on each click and wraps to the first.
#pragma once

#include "gui/IBitmapControl.h"

class ISwitchControl : public IBitmapControl
{
  public:
    using IBitmapControl::IBitmapControl;

    void OnMouseDown(int x, int y, const IMouseMod& mod) override;
};
