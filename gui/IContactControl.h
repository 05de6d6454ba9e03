// A momentary switch: on while the button is held, off when it is released.
#pragma once

#include "gui/ISwitchControl.h"

class IContactControl : public ISwitchControl
{
  public:
    using ISwitchControl::ISwitchControl;

    void OnMouseUp(int x, int y, const IMouseMod& mod) override;
};
