/*
 * Maps a drag's pixel movement along the chosen axis to a change of the control's value, scaled by
 * the control's extent and the gearing.
 */
#include "gui/IKnobControl.h"

IKnobControl::IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, Direction direction,
                           double gearing)
    : IControl(plug, rect, paramIdx), mDirection(direction), mGearing(gearing)
{}

void IKnobControl::OnMouseDrag(int /*x*/, int /*y*/, int dx, int dy, const IMouseMod& mod)
{
    double gearing = mGearing;
    if (mod.mShift || mod.mControl)
    {
        gearing *= kFineGearingFactor;
    }
    // A control without extent or gearing has nothing to turn.
    const int extent =
        mDirection == kVertical ? mRECT.mTop - mRECT.mBottom : mRECT.mRight - mRECT.mLeft;
    if (extent == 0 || gearing == 0.0)
    {
        return;
    }
    const int delta = mDirection == kVertical ? dy : dx;
    // Vertical extent is top minus bottom, so it is negative: 10 pixels up (dy -10) on a 50-pixel
    // knob at gearing 4 adds 10/50/4 = 0.05.
    mValue += static_cast<double>(delta) / extent / gearing;
    SetDirty(true);
}
