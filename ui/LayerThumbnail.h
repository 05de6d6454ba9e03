// One row of a track's layer list: where the layer sits within the track's longest active
// layer, in yellow for an active layer or dark for a redo layer, with a red mark at its start.
// It draws from a span the plug-in side measured (see ThumbnailLayoutOf::Measure), never from
// the live track, so drawing needs no lock and a removed layer cannot be reached.
#pragma once

#include "gui/IColor.h"
#include "gui/IControl.h"
#include "ui/ThumbnailLayout.h"

class LayerThumbnail : public IControl
{
  public:
    static const IColor kTickColour;
    static const IColor kActiveColour;
    static const IColor kRedoColour;
    static const IColor kMarkerColour;

    LayerThumbnail(IPlugBase* plug, const IRECT& rect);

    bool Draw(IGraphics* graphics) override;

    // Shows a layer's span; marks the control for redrawing when that changed. GUI thread.
    void SetSpan(const ThumbnailSpan& span);
    const ThumbnailSpan& Span() const { return mSpan; }
    int LayerIndex() const { return mSpan.layerIndex; }

  private:
    ThumbnailSpan mSpan;
};
