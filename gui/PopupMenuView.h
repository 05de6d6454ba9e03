// Lays out a menu in columns (a column break starts a new one), finds the item under a point,
// and draws the menu with check marks, disabled and highlighted items into its own bitmap.
// Knows nothing of windows; the window shows the bitmap and feeds it the pointer.
#pragma once

#include "draw/MemoryBitmap.h"
#include "draw/TextFont.h"
#include "gui/IRECT.h"
#include "gui/NativeMenu.h"

#include <vector>

class PopupMenuView
{
  public:
    static constexpr int kItemHeight = 18;
    static constexpr int kSeparatorHeight = 7;
    static constexpr int kFontHeight = 14;

    explicit PopupMenuView(NativeMenu menu);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // The index of the choosable item at (x, y), or -1 (separators, titles, disabled items,
    // outside).
    int ItemAt(int x, int y) const;
    const NativeMenuItem& Item(int index) const { return mMenu[static_cast<size_t>(index)]; }
    const IRECT& ItemRect(int index) const { return mRects[static_cast<size_t>(index)]; }
    int NItems() const { return static_cast<int>(mMenu.size()); }
    // The item drawn as under the pointer; -1 for none.
    void SetHover(int index) { mHover = index; }
    int Hover() const { return mHover; }

    const MemoryBitmap& Render();

  private:
    NativeMenu mMenu;
    std::vector<IRECT> mRects;
    int mWidth = 0;
    int mHeight = 0;
    int mHover = -1;
    TextFont mFont;
    MemoryBitmap mBitmap;
};
