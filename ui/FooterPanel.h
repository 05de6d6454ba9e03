// The footer, shown in both views: dry/wet/level, the transport, Reset, host sync, quantize,
// host position and the host's beat, the play and record track selectors with focus sync, the
// view buttons, the global factors, Panic, the status read-out and the version.
#pragma once

#include "ui/EditorLayout.h"
#include "ui/GuiPanel.h"

class BeatIndicator;
class GuiBuilder;
class ITextControl;

class FooterPanel : public GuiPanel
{
  public:
    explicit FooterPanel(GuiBuilder& builder);

    ITextControl* Status() const { return mStatus; }
    IControl* PlaySwitch() const { return mPlay; }
    BeatIndicator* Beat() const { return mBeat; }

  private:
    ITextControl* mStatus = nullptr;
    IControl* mPlay = nullptr;
    BeatIndicator* mBeat = nullptr;
};
