/*
 * Edits a single line of printable ASCII, up to kMaxLength characters. Two pieces of state drive
 * it: the caret index, from 0 to the text length, and a whole-text selection flag. SetText sets
 * the flag, and any typed character, editing key or click clears it. Render and Click share
 * TextOffsetX, so a click lands where the text was drawn.
 */
#include "gui/TextEntryField.h"

#include "draw/ShapePainter.h"
#include "draw/TextPainter.h"

#include <cmath>

namespace
{
constexpr uint32_t kBackground = 0xFFFFFFFFu;
constexpr uint32_t kBorder = 0xFF404040u;
constexpr uint32_t kInk = 0xFF000000u;
constexpr uint32_t kSelection = 0xFF3070D0u;
constexpr uint32_t kSelectedInk = 0xFFFFFFFFu;
constexpr int kPadding = 3;
} // namespace

TextEntryField::TextEntryField(const std::string& text)
    : mFont("Arial", kFontHeight, false, false), mBitmap(kWidth, kHeight)
{
    SetText(text);
}

void TextEntryField::SetText(const std::string& text)
{
    // Text longer than kMaxLength is cut, and the caret goes to the end.
    mText = text.substr(0, kMaxLength);
    mCaret = mText.size();
    mAllSelected = true;
}

void TextEntryField::Type(char c)
{
    if (c < 0x20 || c > 0x7E)
    {
        return;
    }
    // With everything selected, the first typed character replaces the whole text.
    if (mAllSelected)
    {
        mText.clear();
        mCaret = 0;
        mAllSelected = false;
    }
    if (mText.size() < kMaxLength)
    {
        mText.insert(mCaret, 1, c);
        ++mCaret;
    }
}

void TextEntryField::Press(EditKey key)
{
    using Key = EditKey;
    if (key != Key::Left && key != Key::Right && key != Key::Home && key != Key::End &&
        key != Key::Backspace && key != Key::Delete)
    {
        return;
    }
    // With everything selected, Backspace or Delete clears the text and Left moves the caret to
    // the start; Right leaves the caret where SetText put it, at the end.
    if (mAllSelected && (key == Key::Backspace || key == Key::Delete))
    {
        mText.clear();
        mCaret = 0;
    }
    else if (key == Key::Backspace && mCaret > 0)
    {
        mText.erase(--mCaret, 1);
    }
    else if (key == Key::Delete && mCaret < mText.size())
    {
        mText.erase(mCaret, 1);
    }
    else if (key == Key::Left && mCaret > 0 && !mAllSelected)
    {
        --mCaret;
    }
    else if (key == Key::Left && mAllSelected)
    {
        mCaret = 0;
    }
    else if (key == Key::Right && mCaret < mText.size() && !mAllSelected)
    {
        ++mCaret;
    }
    else if (key == Key::Home)
    {
        mCaret = 0;
    }
    else if (key == Key::End)
    {
        mCaret = mText.size();
    }
    // Any editing key ends the whole-text selection, even one that changed nothing.
    mAllSelected = false;
}

int TextEntryField::TextOffsetX() const
{
    // Long texts scroll so the caret stays visible.
    const double caretX = MeasureText(mFont, mText.substr(0, mCaret).c_str());
    const double room = kWidth - 2 * kPadding;
    // The text scrolls left by as much as the caret passes the 66 px of room; e.g. a caret at 80
    // px gives an offset of 3 - 14 = -11.
    return kPadding - static_cast<int>(std::max(0.0, caretX - room));
}

void TextEntryField::Click(int x)
{
    const int offset = TextOffsetX();
    size_t best = 0;
    double bestDistance = 1e9;
    // Every boundary from 0 to the length is tried, and the first nearest one wins, so a tie goes
    // to the left.
    for (size_t i = 0; i <= mText.size(); ++i)
    {
        const double edge = offset + MeasureText(mFont, mText.substr(0, i).c_str());
        if (std::abs(edge - x) < bestDistance)
        {
            bestDistance = std::abs(edge - x);
            best = i;
        }
    }
    mCaret = best;
    mAllSelected = false;
}

const MemoryBitmap& TextEntryField::Render()
{
    const PixelRect all = mBitmap.Bounds();
    FillRectangle(mBitmap, all, {kBackground, 1.0f, BlendMode::Clobber}, all);
    const int offset = TextOffsetX();
    const int textTop = (kHeight - kFontHeight) / 2;
    uint32_t ink = kInk;
    // A selection is drawn as a highlight behind the whole text with white ink, and no caret is
    // shown.
    if (mAllSelected && !mText.empty())
    {
        const int width = static_cast<int>(std::ceil(MeasureText(mFont, mText.c_str())));
        FillRectangle(mBitmap, {offset, textTop, offset + width, textTop + kFontHeight},
                      {kSelection}, all);
        ink = kSelectedInk;
    }
    // The clip stays inside the one-pixel frame, so scrolled text never covers the border.
    DrawText(mBitmap, mFont, mText.c_str(), ink, {offset, textTop, kWidth, kHeight},
             TextAlign::Left, 0.0, {1, 1, kWidth - 1, kHeight - 1});
    if (!mAllSelected)
    {
        const int caretX =
            offset + static_cast<int>(MeasureText(mFont, mText.substr(0, mCaret).c_str()));
        DrawLine(mBitmap, caretX, textTop, caretX, textTop + kFontHeight - 1, {kInk}, all);
    }
    DrawFrame(mBitmap, all, {kBorder}, all);
    return mBitmap;
}
