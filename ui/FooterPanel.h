// The footer, shown in both views: dry/wet/level, the transport, Reset, host sync, the play and
// record track selectors with focus sync, the view buttons, the global factors, Panic, the
// status read-out and the version.
#pragma once

#include "ui/EditorLayout.h"
#include "ui/GuiPanel.h"

class GuiBuilder;
class ITextControl;

class FooterPanel : public GuiPanel
{
  public:
    explicit FooterPanel(GuiBuilder& builder);

    ITextControl* Status() const { return mStatus; }
    IControl* PlaySwitch() const { return mPlay; }

  private:
    ITextControl* mStatus = nullptr;
    IControl* mPlay = nullptr;
};
