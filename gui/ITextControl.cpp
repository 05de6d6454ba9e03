/*
 * Draws a fixed string in an IText style, swapping the style's colour between the given colour and
 * a darker copy when grayed. Text set from the plug marks the control dirty only when it changed.
 */
#include "gui/ITextControl.h"

#include "gui/IGraphics.h"

#include <algorithm>

// Each colour channel is darkened by kGrayedDarkening and floored at 0; e.g. a channel of 100
// becomes 0 and one of 200 becomes 72.
ITextControl::ITextControl(IPlugBase* plug, const IRECT& rect, const IText& text, const char* str)
    : IControl(plug, rect), mText(text), mStr(str ? str : ""), mNormalColor(text.mColor),
      mGrayedColor(255, std::max(text.mColor.mR - kGrayedDarkening, 0),
                   std::max(text.mColor.mG - kGrayedDarkening, 0),
                   std::max(text.mColor.mB - kGrayedDarkening, 0))
{
    mStr.reserve(kReservedTextSize);
    // Created now so that drawing never waits for font matching.
    mText.Font();
}

bool ITextControl::Draw(IGraphics* graphics)
{
    // An empty string draws nothing and reports success.
    if (mStr.empty())
    {
        return true;
    }
    IRECT rect = mRECT;
    return graphics->DrawIText(&mText, mStr.c_str(), &rect);
}

void ITextControl::GrayOut(bool gray)
{
    mText.mColor = gray ? mGrayedColor : mNormalColor;
    IControl::GrayOut(gray);
}

void ITextControl::SetTextFromPlug(const char* str)
{
    if (!str)
    {
        str = "";
    }
    if (mStr != str)
    {
        SetDirty(false);
        mStr = str;
    }
}
