// A narrow summary of another track beside the play track's panel in the layers view.
#pragma once

#include "ui/GuiPanel.h"

class GuiBuilder;
class ITextControl;

class TrackSliverPanel : public GuiPanel
{
  public:
    // left is the sliver's x origin in the editor.
    TrackSliverPanel(GuiBuilder& builder, int track, int left);

    int Track() const { return mTrack; }
    IControl* Meter() const { return mMeter; }

  private:
    int mTrack;
    IControl* mMeter = nullptr;
};
