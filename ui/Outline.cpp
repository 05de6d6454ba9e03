/*
 * Draws the outline as four one-pixel filled strips along the rectangle's inner edges; the side
 * strips run the full height, so each corner pixel is filled twice.
 */
#include "ui/Outline.h"

#include "gui/IGraphics.h"

void DrawOutline(IGraphics& graphics, const IColor& colour, const IRECT& r)
{
    IRECT edges[] = {{r.mLeft, r.mTop, r.mRight, r.mTop + 1},
                     {r.mLeft, r.mBottom - 1, r.mRight, r.mBottom},
                     {r.mLeft, r.mTop, r.mLeft + 1, r.mBottom},
                     {r.mRight - 1, r.mTop, r.mRight, r.mBottom}};
    for (IRECT& edge : edges)
    {
        graphics.FillIRect(colour, &edge);
    }
}
