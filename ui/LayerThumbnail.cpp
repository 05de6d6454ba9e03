/*
 * Draws a layer's span as filled rectangles over a frame of two end ticks and a centre line. The
 * rectangles come from the layout that ThumbnailLayoutOf::Compute derives from the stored span and
 * the control's width. SetSpan marks the control dirty only when the span changes.
 */
#include "ui/LayerThumbnail.h"

#include "gui/IGraphics.h"
#include "ui/ThumbnailLayout.h"

const IColor LayerThumbnail::kTickColour(255, 127, 127, 127);
const IColor LayerThumbnail::kActiveColour(255, 230, 230, 0);
const IColor LayerThumbnail::kRedoColour(255, 71, 54, 63);
const IColor LayerThumbnail::kMarkerColour(255, 255, 0, 0);

LayerThumbnail::LayerThumbnail(IPlugBase* plug, const IRECT& rect) : IControl(plug, rect) {}

void LayerThumbnail::SetSpan(const ThumbnailSpan& span)
{
    if (!(span == mSpan))
    {
        mSpan = span;
        SetDirty(false);
    }
}

bool LayerThumbnail::Draw(IGraphics* graphics)
{
    const IRECT& r = mRECT;
    const ThumbnailLayout layout = ThumbnailLayoutOf::Compute(mSpan, r.mLeft, r.mRight);
    // A layout that is not drawn leaves the control blank, without even the frame.
    if (!layout.drawn)
    {
        return true;
    }
    const int mid = r.mTop + (r.mBottom - r.mTop) / 2;
    IRECT leftTick(r.mLeft, r.mTop, r.mLeft + 2, r.mBottom);
    IRECT centreLine(r.mLeft, mid, r.mRight, mid + 1);
    IRECT rightTick(r.mRight - 2, r.mTop, r.mRight, r.mBottom);
    graphics->FillIRect(kTickColour, &leftTick);
    graphics->FillIRect(kTickColour, &centreLine);
    graphics->FillIRect(kTickColour, &rightTick);

    const IColor& colour = layout.active ? kActiveColour : kRedoColour;
    const int top = r.mTop + 3;
    const int bottom = r.mBottom - 2;
    auto fill = [&](const ThumbnailSegment& segment)
    {
        if (segment.width > 0)
        {
            IRECT area(segment.left, top, segment.left + segment.width, bottom);
            graphics->FillIRect(colour, &area);
        }
    };
    fill(layout.main);
    // A wrapped span is drawn as a second piece, and the wrap segment is filled only when the
    // layout says it wrapped.
    if (layout.wrapped)
    {
        fill(layout.wrap);
    }
    // The red 2-px marker sits at main.left, where the layer starts.
    IRECT marker(layout.main.left, r.mTop + 1, layout.main.left + 2, r.mBottom - 1);
    graphics->FillIRect(kMarkerColour, &marker);
    return true;
}
