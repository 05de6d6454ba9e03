// Buttons and modifier keys of a mouse event.
#pragma once

struct IMouseMod
{
    bool mLeft = false;
    bool mRight = false;
    bool mShift = false;
    bool mControl = false;
    bool mAlt = false;
};
