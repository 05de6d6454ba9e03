/*
 * Builds a text style and makes its font lazily. Font compares the cached font's height, family,
 * bold and italic with the current fields, and creates a new shared font only when one of them
 * differs.
 */
#include "gui/IText.h"

#include "draw/TextFont.h"
#include "plugin/TextCopy.h"

#include <cstring>

const IColor IText::kDefaultColor{255, 0, 0, 0};

IText::IText(int size, const IColor& color, const char* font, Style style, Align align,
             int orientation)
    : mSize(size), mColor(color), mStyle(style), mAlign(align), mOrientation(orientation)
{
    // A null or empty name keeps the default font name.
    if (font && *font)
    {
        CopyText(mFont, font, sizeof mFont);
    }
}

const TextFont& IText::Font() const
{
    const bool bold = mStyle == kStyleBold;
    const bool italic = mStyle == kStyleItalic;
    if (!mFontHandle || mFontHandle->PixelHeight() != std::max(mSize, 1) ||
        mFontHandle->Family() != mFont || mFontHandle->Bold() != bold ||
        mFontHandle->Italic() != italic)
    {
        mFontHandle = std::make_shared<TextFont>(mFont, mSize, bold, italic);
    }
    return *mFontHandle;
}
