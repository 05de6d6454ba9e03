/*
 * Draws the status text in the first of three forms that works: one line in the control's style
 * inside the line rectangle, one smaller line centred on that line, or two still smaller lines
 * split at a blank and centred in the whole box. The smaller styles copy the control's style at
 * construction and take its current colour at each draw.
 */
#include "ui/StatusTextControl.h"

#include "draw/TextPainter.h"
#include "gui/IGraphics.h"

#include <cstdlib>

namespace
{
bool Fits(const IText& text, const char* str, int width)
{
    return MeasureText(text.Font(), str) <= width;
}

// A line of the given height centred on y.
IRECT LineAt(const IRECT& box, int centreY, int height)
{
    return IRECT(box.mLeft, centreY - height / 2, box.mRight, centreY - height / 2 + height);
}
} // namespace

StatusTextControl::StatusTextControl(IPlugBase* plug, const IRECT& box, const IRECT& lineRect,
                                     const IText& text, const char* str)
    : ITextControl(plug, box, text, str), mLineRect(lineRect), mSmall(text), mTwoLine(text)
{
    mSmall.mSize = kSmallSize;
    mTwoLine.mSize = kTwoLineSize;
    mSmall.Font();
    mTwoLine.Font();
    mFirstLine.reserve(kReservedTextSize);
}

bool StatusTextControl::Draw(IGraphics* graphics)
{
    if (mStr.empty())
    {
        return true;
    }
    const int width = mLineRect.W();
    IRECT rect = mLineRect;
    if (Fits(mText, mStr.c_str(), width))
    {
        return graphics->DrawIText(&mText, mStr.c_str(), &rect);
    }
    mSmall.mColor = mText.mColor;
    // A text with no blank cannot be split, so it is drawn as one small line even if it still
    // overflows.
    if (Fits(mSmall, mStr.c_str(), width) || mStr.find(' ') == std::string::npos)
    {
        rect = LineAt(mRECT, mLineRect.MidY(), kSmallSize);
        return graphics->DrawIText(&mSmall, mStr.c_str(), &rect);
    }
    // Two lines, split at the blank nearest the middle.
    std::size_t split = mStr.find(' ');
    // Keeps the blank closest to the middle; only a strictly closer blank replaces the current
    // one, so on a tie the earlier one stays. For "ab cd ef" (size 8, middle 4) the blanks at 2
    // and 5 lie 2 and 1 away, so the split is at 5.
    for (std::size_t at = split; at != std::string::npos; at = mStr.find(' ', at + 1))
    {
        const auto half = static_cast<long>(mStr.size() / 2);
        if (std::labs(static_cast<long>(at) - half) < std::labs(static_cast<long>(split) - half))
        {
            split = at;
        }
    }
    mFirstLine.assign(mStr, 0, split);
    mTwoLine.mColor = mText.mColor;
    const int centre = mRECT.MidY();
    IRECT top = LineAt(mRECT, centre - kTwoLineSize / 2, kTwoLineSize);
    IRECT bottom = LineAt(mRECT, centre + kTwoLineSize / 2 + 1, kTwoLineSize);
    graphics->DrawIText(&mTwoLine, mFirstLine.c_str(), &top);
    // The second line starts just after the blank chosen for the split, which is dropped.
    return graphics->DrawIText(&mTwoLine, mStr.c_str() + split + 1, &bottom);
}
