// One row of a track's layer list: where the layer sits within the track's longest active
// layer, in yellow for an active layer or dark for a redo layer, with a red mark at its start.
// The layer is looked up afresh at every draw, so a layer that Panic or a new take removed is
// never drawn from a stale pointer.
#pragma once

#include "engine/IndexableList.h"
#include "gui/IColor.h"
#include "gui/IControl.h"

class LayerThumbnail : public IControl
{
  public:
    using Track = sovel::IndexableList<sovel::StereoLoop>;

    static const IColor kTickColour;
    static const IColor kActiveColour;
    static const IColor kRedoColour;
    static const IColor kMutedColour;
    static const IColor kMarkerColour;

    LayerThumbnail(IPlugBase* plug, const IRECT& rect);

    bool Draw(IGraphics* graphics) override;

    // Points the row at a layer (0-based index into the track's stack); marks the control for
    // redrawing when that changed.
    void SetLayer(const Track* track, int layerIndex);
    const Track* GetTrack() const { return mTrack; }
    int LayerIndex() const { return mLayerIndex; }

  private:
    const Track* mTrack = nullptr;
    int mLayerIndex = 0;
};
