/*
 * Builds and owns a menu tree: each Add call wraps a new Item and hands it to AddItem, which takes
 * ownership and places it; counts recurse through submenus, and lookups check the index.
 */
#include "gui/IPopupMenu.h"

#include <algorithm>

IPopupMenu::Item::Item(const char* text, int flags, IPopupMenu* submenu)
    : mFlags(flags), mText(text ? text : ""), mSubmenu(submenu)
{}

int IPopupMenu::Item::Count() const
{
    // A submenu counts as all its items, not as one entry: a submenu of three items counts 3, an
    // empty one 0.
    return mSubmenu ? mSubmenu->TotalCount() : 1;
}

IPopupMenu::IPopupMenu(int prefix) : mPrefix(prefix) {}

IPopupMenu::~IPopupMenu() = default;

IPopupMenu::Item* IPopupMenu::AddItem(Item* item, int position)
{
    if (!item)
    {
        return nullptr;
    }
    // From here the menu owns the item; the returned raw pointer stays valid while the menu holds
    // it.
    std::unique_ptr<Item> owned(item);
    if (position == -1)
    {
        mItems.push_back(std::move(owned));
    }
    else
    {
        // Out-of-range positions clamp: -5 inserts first, 99 in a 3-item menu appends.
        position = std::clamp(position, 0, NItems());
        mItems.insert(mItems.begin() + position, std::move(owned));
    }
    return item;
}

IPopupMenu::Item* IPopupMenu::AddTextItem(const char* text, int position, int flags)
{
    return AddItem(new Item(text, flags), position);
}

IPopupMenu::Item* IPopupMenu::AddSubmenuItem(const char* text, IPopupMenu* submenu, int position)
{
    return AddItem(new Item(text, Item::kNoFlags, submenu), position);
}

IPopupMenu::Item* IPopupMenu::AddSeparator(int position)
{
    return AddItem(new Item("", Item::kSeparator), position);
}

IPopupMenu::Item* IPopupMenu::AddTitleItem(const char* text, int position)
{
    return AddItem(new Item(text, Item::kTitle), position);
}

int IPopupMenu::TotalCount() const
{
    int total = 0;
    for (const auto& item : mItems)
    {
        total += item->Count();
    }
    return total;
}

IPopupMenu::Item* IPopupMenu::GetItem(int index) const
{
    // An index out of range gives null rather than failing.
    if (index < 0 || index >= NItems())
    {
        return nullptr;
    }
    return mItems[static_cast<size_t>(index)].get();
}
