// A compact text button for an enumeration or on/off parameter: a caption and the current
// choice's text in an outline, lit when not at the first choice. A click steps to the next
// choice, wrapping; the right button offers the choices as a menu.
#pragma once

#include "gui/IControl.h"
#include "gui/IText.h"

class ChoiceTextControl : public IControl
{
  public:
    ChoiceTextControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IText& text,
                      const char* caption);

    void OnMouseDown(int x, int y, const IMouseMod& mod) override;
    bool Draw(IGraphics* graphics) override;

  private:
    int ChoiceCount() const;
    int Choice() const;

    IText mText;
    const char* mCaption;
};
