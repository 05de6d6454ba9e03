// One track's strip in the tracks view: its setting knobs, transport and arm buttons, output
// bus, mute and solo, meter, position indicator, loop length and name.
#pragma once

#include "ui/GuiPanel.h"

class GuiBuilder;
class ITextControl;

class TrackSummaryPanel : public GuiPanel
{
  public:
    static constexpr int kStripSpacing = 180;

    TrackSummaryPanel(GuiBuilder& builder, int track);

    IControl* Progress() const { return mProgress; }
    IControl* Meter() const { return mMeter; }
    ITextControl* LengthText() const { return mLengthText; }

  private:
    IControl* mProgress = nullptr;
    IControl* mMeter = nullptr;
    ITextControl* mLengthText = nullptr;
};
