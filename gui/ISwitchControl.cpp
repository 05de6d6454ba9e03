#include "gui/ISwitchControl.h"

namespace
{
// Values a little above 1 still count as the last frame.
constexpr double kWrapAbove = 1.001;
} // namespace

void ISwitchControl::OnMouseDown(int /*x*/, int /*y*/, const IMouseMod& mod)
{
    if (mod.mRight)
    {
        PromptUserInput();
    }
    else
    {
        mValue += mBitmap.mN > 1 ? 1.0 / (mBitmap.mN - 1) : 1.0;
    }
    if (mValue > kWrapAbove)
    {
        mValue = 0.0;
    }
    SetDirty(true);
}
