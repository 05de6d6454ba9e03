// The play track in the layers view: the track's settings and transport on the left, its layer
// list and layer editor, and a sliver for each of the other three tracks.
#pragma once

#include "ui/GuiPanel.h"
#include "ui/LayerEditPanel.h"
#include "ui/TrackSliverPanel.h"

#include <memory>

class GuiBuilder;
class ITextControl;

class TrackPanel : public GuiPanel
{
  public:
    static constexpr int kSliverCount = 3;
    static constexpr int kTrackOffset = 80;

    TrackPanel(GuiBuilder& builder, int track);

    LayerEditPanel& LayerEditor() { return *mLayerEditor; }
    TrackSliverPanel& Sliver(int i) { return *mSlivers[i]; }
    IControl* Progress() const { return mProgress; }
    IControl* Meter() const { return mMeter; }
    ITextControl* LengthText() const { return mLengthText; }
    ITextControl* Title() const { return mTitle; }

  private:
    IControl* mProgress = nullptr;
    IControl* mMeter = nullptr;
    ITextControl* mLengthText = nullptr;
    ITextControl* mTitle = nullptr;
    std::unique_ptr<LayerEditPanel> mLayerEditor;
    std::unique_ptr<TrackSliverPanel> mSlivers[kSliverCount];
};
