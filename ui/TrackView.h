// The layers view: one panel per track, of which only the play track's is shown.
#pragma once

#include "ui/EditorLayout.h"
#include "ui/GuiPanel.h"
#include "ui/TrackPanel.h"

#include <memory>

class TrackView : public GuiPanel
{
  public:
    explicit TrackView(GuiBuilder& builder);

    TrackPanel& Panel(int track) { return *mPanels[track]; }
    // Shows the view with only the given track's panel; the other panels are hidden.
    void ShowOnly(int track);

  private:
    std::unique_ptr<TrackPanel> mPanels[EditorLayout::kTrackCount];
};
