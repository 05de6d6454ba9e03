// A text style: font name, character height in pixels, colour, weight/slant, alignment and
// orientation. The font itself is created from these on first use and shared by copies.
#pragma once

#include "gui/IColor.h"

#include <memory>

class TextFont;

struct IText
{
    enum Style : int
    {
        kStyleNormal = 0,
        kStyleBold = 1,
        kStyleItalic = 2,
    };
    enum Align : int
    {
        kAlignLeft = 0,
        kAlignCenter = 1,
        kAlignRight = 2,
    };

    static constexpr int kFontNameSize = 32;
    static constexpr int kDefaultSize = 14;
    static const IColor kDefaultColor;

    char mFont[kFontNameSize] = "Arial";
    int mSize = kDefaultSize;
    IColor mColor = kDefaultColor;
    Style mStyle = kStyleNormal;
    Align mAlign = kAlignCenter;
    int mOrientation = 0; // degrees, counter-clockwise

    IText() = default;
    IText(int size, const IColor& color, const char* font = nullptr, Style style = kStyleNormal,
          Align align = kAlignCenter, int orientation = 0);

    // The font for the current name, size and style, created when first asked for or when
    // they changed.
    const TextFont& Font() const;

  private:
    mutable std::shared_ptr<TextFont> mFontHandle;
};
