// The footer's status read-out. Short command texts ("Record", "-3.2 dB") draw as one line in the
// control's style; a text too wide for the box (a MIDI binding, "Dry = CC 20 ch 1 - not saved")
// draws smaller, and if need be as two smaller lines, so that it stays readable in the same box.
#pragma once

#include "gui/ITextControl.h"

#include <string>

class StatusTextControl : public ITextControl
{
  public:
    static constexpr int kSmallSize = 14;
    static constexpr int kTwoLineSize = 12;

    // lineRect is where a line in the control's own style sits; the control covers box, which
    // holds it and leaves room for two smaller lines.
    StatusTextControl(IPlugBase* plug, const IRECT& box, const IRECT& lineRect, const IText& text,
                      const char* str);

    bool Draw(IGraphics* graphics) override;

  private:
    IRECT mLineRect;
    IText mSmall;
    IText mTwoLine;
    // Scratch for a split text; its storage is reserved with the control.
    std::string mFirstLine;
};
