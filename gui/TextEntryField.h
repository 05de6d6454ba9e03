// The small edit field for typing a parameter value: text, caret and a whole-text selection,
// edited by keys and drawn into its own bitmap. Knows nothing of windows; the window feeds it
// keys and shows its bitmap.
#pragma once

#include "draw/MemoryBitmap.h"
#include "draw/TextFont.h"
#include "gui/EditKey.h"

#include <string>

class TextEntryField
{
  public:
    static constexpr int kWidth = 72;
    static constexpr int kHeight = 20;
    static constexpr int kFontHeight = 14;
    static constexpr size_t kMaxLength = 1000;

    // The initial text, all of it selected (typing replaces it).
    explicit TextEntryField(const std::string& text);

    const std::string& Text() const { return mText; }
    // Replaces the text (selecting all), as when the value changed elsewhere.
    void SetText(const std::string& text);
    // Printable ASCII is inserted at the caret; anything else is ignored.
    void Type(char c);
    // The editing keys: Left, Right, Home, End, Backspace and Delete; others are ignored.
    void Press(EditKey key);
    // Puts the caret at the character boundary nearest to x (field coordinates).
    void Click(int x);
    size_t Caret() const { return mCaret; }
    bool AllSelected() const { return mAllSelected; }

    // Draws the field (border, text, caret or selection) and returns its bitmap.
    const MemoryBitmap& Render();

  private:
    int TextOffsetX() const;

    std::string mText;
    size_t mCaret = 0;
    bool mAllSelected = true;
    TextFont mFont;
    MemoryBitmap mBitmap;
};
