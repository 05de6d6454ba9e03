/*
 * Formats a value as a whole number into the inherited text. When the control is marked, it also
 * draws a small outline square at its left edge before drawing the text.
 */
#include "ui/IntegerTextDisplayControl.h"

#include "gui/IGraphics.h"
#include "ui/Outline.h"

#include <cmath>
#include <cstdio>

IntegerTextDisplayControl::IntegerTextDisplayControl(IPlugBase* plug, const IRECT& rect,
                                                     const IText& text)
    : ITextControl(plug, rect, text)
{}

void IntegerTextDisplayControl::SetValueFromPlug(double value)
{
    char text[16] = "";
    // Non-finite values and magnitudes of 1e9 or more give an empty text, which keeps the int cast
    // in range. Otherwise 7.9 shows as 7 and -2.5 as -2.
    if (std::isfinite(value) && std::fabs(value) < 1e9)
    {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    }
    SetTextFromPlug(text);
}

void IntegerTextDisplayControl::SetMarked(bool marked)
{
    if (marked != mMarked)
    {
        mMarked = marked;
        SetDirty(false);
    }
}

bool IntegerTextDisplayControl::Draw(IGraphics* graphics)
{
    if (mMarked)
    {
        const IRECT& r = mRECT;
        const int centre = r.mTop + (r.mBottom - r.mTop) / 2;
        DrawOutline(
            *graphics, mText.mColor,
            IRECT(r.mLeft, centre - kMarkSize / 2, r.mLeft + kMarkSize, centre + kMarkSize / 2));
    }
    return ITextControl::Draw(graphics);
}
