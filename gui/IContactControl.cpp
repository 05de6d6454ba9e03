#include "gui/IContactControl.h"

void IContactControl::OnMouseUp(int /*x*/, int /*y*/, const IMouseMod& /*mod*/)
{
    mValue = 0.0;
    SetDirty(true);
}
