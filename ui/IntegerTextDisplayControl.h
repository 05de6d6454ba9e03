// A layer number in the layer list, with a small square marking the focus layer.
#pragma once

#include "gui/ITextControl.h"

class IntegerTextDisplayControl : public ITextControl
{
  public:
    static constexpr int kMarkSize = 4;

    IntegerTextDisplayControl(IPlugBase* plug, const IRECT& rect, const IText& text);

    // The text becomes the value truncated to a whole number.
    void SetValueFromPlug(double value) override;
    bool Draw(IGraphics* graphics) override;

    void SetNumber(int number) { SetValueFromPlug(number); }
    // Marks the control for redrawing when the mark changes.
    void SetMarked(bool marked);
    bool IsMarked() const { return mMarked; }

  private:
    bool mMarked = false;
};
