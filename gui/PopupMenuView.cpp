/*
 * Lays out a flat menu once, at construction, and then answers hit tests and draws it. The
 * constructor first gives each item a column and widens that column to fit the item's indented
 * text, then stacks items top to bottom within each column. The rectangles, the total size and the
 * bitmap size stay fixed afterwards; ItemAt and Render both read those rectangles, and Render also
 * reads the hover index set from outside.
 */
#include "gui/PopupMenuView.h"

#include "draw/ShapePainter.h"
#include "draw/TextPainter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kBorder = 1;
constexpr int kCheckColumn = 18;
constexpr int kIndent = 10;
constexpr int kRightMargin = 12;
constexpr int kMinColumnWidth = 60;
constexpr uint32_t kBackground = 0xFFF2F2F2u;
constexpr uint32_t kFrame = 0xFF606060u;
constexpr uint32_t kInk = 0xFF000000u;
constexpr uint32_t kDisabledInk = 0xFF9A9A9Au;
constexpr uint32_t kHoverFill = 0xFF3070D0u;
constexpr uint32_t kHoverInk = 0xFFFFFFFFu;
constexpr uint32_t kMarkedFill = 0xFFDCE6F5u;

// An item needs a positive id, since titles carry 0, and must be neither disabled nor a separator.
bool Choosable(const NativeMenuItem& item)
{
    return item.mId > 0 && !item.mDisabled && !item.mSeparator;
}
} // namespace

PopupMenuView::PopupMenuView(NativeMenu menu)
    : mMenu(std::move(menu)), mFont("Arial", kFontHeight, false, false), mBitmap(1, 1)
{
    // Columns first: each item's height and each column's width.
    std::vector<int> columnOf;
    // Starting with one column gives an empty menu a width; no column is narrower than
    // kMinColumnWidth.
    std::vector<int> columnWidths{kMinColumnWidth};
    int column = 0;
    for (size_t i = 0; i < mMenu.size(); ++i)
    {
        const NativeMenuItem& item = mMenu[i];
        // A break on the first item is ignored, so no column is left empty.
        if (item.mColumnBreak && i > 0)
        {
            ++column;
            columnWidths.push_back(kMinColumnWidth);
        }
        columnOf.push_back(column);
        const int textWidth = static_cast<int>(std::ceil(MeasureText(mFont, item.mText.c_str())));
        // The needed width is check column + indent per depth + text + right margin; e.g. depth 1
        // with 50 px of text gives 18 + 10 + 50 + 12 = 90.
        columnWidths.back() = std::max(columnWidths.back(), kCheckColumn + item.mDepth * kIndent +
                                                                textWidth + kRightMargin);
    }
    int x = kBorder;
    int y = kBorder;
    column = 0;
    for (size_t i = 0; i < mMenu.size(); ++i)
    {
        // Columns are consecutive, so advancing by the previous column's width and restarting at
        // the top border lays them side by side.
        if (columnOf[i] != column)
        {
            x += columnWidths[static_cast<size_t>(column)];
            column = columnOf[i];
            y = kBorder;
        }
        const int height = mMenu[i].mSeparator ? kSeparatorHeight : kItemHeight;
        // Each item spans its column's full width, so a hit anywhere on its row finds it.
        mRects.emplace_back(x, y, x + columnWidths[static_cast<size_t>(column)], y + height);
        y += height;
        mHeight = std::max(mHeight, y + kBorder);
    }
    // With a single column 90 wide, the width is 1 + 90 + 1 = 92.
    mWidth = x + columnWidths[static_cast<size_t>(column)] + kBorder;
    // The height is at least one item tall, e.g. 1 + 18 + 1 = 20 for an empty menu.
    mHeight = std::max(mHeight, 2 * kBorder + kItemHeight);
    mBitmap.Resize(mWidth, mHeight);
}

int PopupMenuView::ItemAt(int x, int y) const
{
    for (int i = 0; i < NItems(); ++i)
    {
        if (mRects[static_cast<size_t>(i)].Contains(x, y))
        {
            // Rectangles do not overlap, so the first one containing the point is the only one; an
            // unchoosable item there gives -1 without searching further.
            return Choosable(Item(i)) ? i : -1;
        }
    }
    return -1;
}

const MemoryBitmap& PopupMenuView::Render()
{
    const PixelRect all = mBitmap.Bounds();
    FillRectangle(mBitmap, all, {kBackground, 1.0f, BlendMode::Clobber}, all);
    for (int i = 0; i < NItems(); ++i)
    {
        const NativeMenuItem& item = Item(i);
        const IRECT& rect = ItemRect(i);
        if (item.mSeparator)
        {
            const int y = rect.MidY();
            DrawLine(mBitmap, rect.mLeft + 4, y, rect.mRight - 5, y, {kDisabledInk}, all);
            continue;
        }
        // A hover set on an item that cannot be chosen is not drawn.
        const bool hover = i == mHover && Choosable(item);
        if (hover || item.mHighlighted)
        {
            FillRectangle(mBitmap, rect.ToPixelRect(), {hover ? kHoverFill : kMarkedFill}, all);
        }
        const uint32_t ink = hover ? kHoverInk : (item.mDisabled ? kDisabledInk : kInk);
        if (item.mChecked)
        {
            // A tick drawn from two strokes, so no font needs the glyph.
            const int cx = rect.mLeft + kCheckColumn / 2;
            const int cy = rect.MidY();
            const ShapeStyle stroke{ink, 1.0f, BlendMode::Copy, true};
            for (int thick = 0; thick < 2; ++thick)
            {
                DrawLine(mBitmap, cx - 4, cy + thick, cx - 1, cy + 3 + thick, stroke, all);
                DrawLine(mBitmap, cx - 1, cy + 3 + thick, cx + 4, cy - 3 + thick, stroke, all);
            }
        }
        // The text sits (18 - 14) / 2 = 2 px below the item's top and is clipped to the item's
        // rectangle.
        const PixelRect textRect{rect.mLeft + kCheckColumn + item.mDepth * kIndent,
                                 rect.mTop + (kItemHeight - kFontHeight) / 2, rect.mRight,
                                 rect.mBottom};
        DrawText(mBitmap, mFont, item.mText.c_str(), ink, textRect, TextAlign::Left, 0.0,
                 rect.ToPixelRect());
    }
    DrawFrame(mBitmap, all, {kFrame}, all);
    return mBitmap;
}
