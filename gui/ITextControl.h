// A line of text in a style; no parameter. Grayed, it draws in a darker colour.
#pragma once

#include "gui/IControl.h"
#include "gui/IText.h"

#include <string>

class ITextControl : public IControl
{
  public:
    ITextControl(IPlugBase* plug, const IRECT& rect, const IText& text, const char* str = "");

    bool Draw(IGraphics* graphics) override;
    void GrayOut(bool gray) override;

    // Marks the control dirty (not sent) only when the text differs.
    void SetTextFromPlug(const char* str);
    const char* GetTextForPlug() const { return mStr.c_str(); }
    const IText& GetIText() const { return mText; }

    // Each of red, green and blue this much darker when grayed.
    static constexpr int kGrayedDarkening = 128;
    // Text storage reserved up front, so setting texts up to this length does not allocate.
    static constexpr size_t kReservedTextSize = 256;

  protected:
    IText mText;
    std::string mStr;
    IColor mNormalColor;
    IColor mGrayedColor;
};
