/*
 * Draws the beat cells and the number from the published atomic. IsDirty compares that value with
 * mShown, the value last drawn, and Draw updates mShown, so redraws follow beat changes; mShown
 * starts at -1, so the first check always asks for a draw.
 */
#include "ui/BeatIndicator.h"

#include "gui/IGraphics.h"
#include "ui/Outline.h"

#include <cstdio>

namespace
{
const IColor kDownbeat(255, 240, 163, 77);
const IColor kBeat(255, 110, 200, 110);
const IColor kFrame(255, 90, 90, 90);
constexpr int kCellGap = 2;
constexpr int kNumberWidth = 16;
} // namespace

BeatIndicator::BeatIndicator(IPlugBase* plug, const IRECT& rect, const IText& text)
    : IControl(plug, rect), mText(text)
{}

int BeatIndicator::Published() const
{
    // A display value: relaxed, it orders nothing else.
    return mSource != nullptr ? mSource->load(std::memory_order_relaxed) : 0;
}

bool BeatIndicator::IsDirty()
{
    // A changed beat marks the control dirty, and the base class then reports that flag.
    if (Published() != mShown)
    {
        SetDirty(false);
    }
    return IControl::IsDirty();
}

bool BeatIndicator::Draw(IGraphics* graphics)
{
    mShown = Published();
    const int cellsRight = mRECT.mRight - kNumberWidth;
    // For example, a 100-pixel-wide rect leaves 84 pixels for the cells, minus 6 for gaps, so each
    // cell is 78 / 4 = 19 pixels wide.
    const int cellWidth = (cellsRight - mRECT.mLeft - kCellGap * (kCells - 1)) / kCells;
    for (int i = 0; i < kCells; ++i)
    {
        const int left = mRECT.mLeft + i * (cellWidth + kCellGap);
        IRECT cell(left, mRECT.mTop, left + cellWidth, mRECT.mBottom);
        // Beats past four wrap: beat 5 lights the first cell in the plain colour, since only beat
        // 1 gets the downbeat colour.
        const bool lit = mShown > 0 && (mShown - 1) % kCells == i;
        if (lit)
        {
            graphics->FillIRect(mShown == 1 ? kDownbeat : kBeat, &cell);
        }
        DrawOutline(*graphics, kFrame, cell);
    }
    if (mShown > 0)
    {
        char number[16];
        std::snprintf(number, sizeof number, "%d", mShown);
        // The number's box reaches 2 pixels above and below the row.
        IRECT numberRect(cellsRight, mRECT.mTop - 2, mRECT.mRight, mRECT.mBottom + 2);
        graphics->DrawIText(&mText, number, &numberRect);
    }
    return true;
}
