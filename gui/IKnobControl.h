// A control turned by dragging: up (or right) increases. The gearing is how many control
// heights (or widths) a full sweep takes; shift or control makes it ten times finer.
#pragma once

#include "gui/IControl.h"

class IKnobControl : public IControl
{
  public:
    enum Direction
    {
        kVertical,
        kHorizontal,
    };
    static constexpr double kDefaultGearing = 4.0;
    static constexpr double kFineGearingFactor = 10.0;

    IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, Direction direction = kVertical,
                 double gearing = kDefaultGearing);

    void OnMouseDrag(int x, int y, int dx, int dy, const IMouseMod& mod) override;

  protected:
    Direction mDirection;
    double mGearing;
};
