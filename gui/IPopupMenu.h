// A menu model: items with flags, texts and optional submenus (owned). The graphics turns it into
// a menu on screen; the chosen item's index comes back through SetChosenItemIdx.
#pragma once

#include <memory>
#include <string>
#include <vector>

class IPopupMenu
{
  public:
    class Item
    {
      public:
        enum Flags : int
        {
            kNoFlags = 0,
            kDisabled = 1,
            kTitle = 2,
            kChecked = 4,
            kSeparator = 8,
            kColumnBreak = 16,
            kHighlighted = 32,
        };

        // submenu is taken over.
        Item(const char* text, int flags = kNoFlags, IPopupMenu* submenu = nullptr);

        const std::string& Text() const { return mText; }
        int Flags() const { return mFlags; }
        bool HasFlag(int flag) const { return (mFlags & flag) != 0; }
        void SetFlag(int flag, bool on) { mFlags = on ? (mFlags | flag) : (mFlags & ~flag); }
        IPopupMenu* Submenu() const { return mSubmenu.get(); }
        int Tag() const { return mTag; }
        void SetTag(int tag) { mTag = tag; }
        // 1, or the submenu's total.
        int Count() const;

      private:
        int mFlags;
        std::string mText;
        std::unique_ptr<IPopupMenu> mSubmenu;
        int mTag = -1;
    };

    explicit IPopupMenu(int prefix = 0);
    virtual ~IPopupMenu();
    IPopupMenu(const IPopupMenu&) = delete;
    IPopupMenu& operator=(const IPopupMenu&) = delete;

    // Position -1 appends; any other position inserts at it, clamped to 0..NItems(). Each
    // returns the item, which the menu owns.
    virtual Item* AddItem(Item* item, int position = -1);
    virtual Item* AddTextItem(const char* text, int position = -1, int flags = Item::kNoFlags);
    virtual Item* AddSubmenuItem(const char* text, IPopupMenu* submenu, int position = -1);
    virtual Item* AddSeparator(int position = -1);
    virtual Item* AddTitleItem(const char* text, int position = -1);

    int NItems() const { return static_cast<int>(mItems.size()); }
    // Items counted through their submenus.
    int TotalCount() const;
    Item* GetItem(int index) const;
    int Prefix() const { return mPrefix; }
    int ChosenItemIdx() const { return mChosenItemIdx; }
    void SetChosenItemIdx(int index) { mChosenItemIdx = index; }

  private:
    int mPrefix;
    int mChosenItemIdx = -1;
    std::vector<std::unique_ptr<Item>> mItems;
};
