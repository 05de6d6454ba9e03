// The tracks view: the mixer background and one strip per track, side by side.
#pragma once

#include "ui/EditorLayout.h"
#include "ui/GuiPanel.h"
#include "ui/TrackSummaryPanel.h"

#include <memory>

class MixerView : public GuiPanel
{
  public:
    explicit MixerView(GuiBuilder& builder);

    TrackSummaryPanel& Strip(int track) { return *mStrips[track]; }

  private:
    IControl* mBackground = nullptr;
    std::unique_ptr<TrackSummaryPanel> mStrips[EditorLayout::kTrackCount];
};
