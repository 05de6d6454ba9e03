/*
 * Flattens menus into the list the window shows. The popup model is walked depth first, so each
 * submenu's items follow their heading with a larger depth; the editor-size and parameter-value
 * menus are built directly. Command ids count up in list order, and nextId is shared across the
 * recursion.
 */
#include "gui/NativeMenu.h"

#include "gui/EditorScale.h"
#include "gui/IPopupMenu.h"
#include "plugin/IParameter.h"

#include <utility>

bool AppendPopupMenu(NativeMenu& menu, int& nextId, const IPopupMenu* popup, int depth)
{
    bool anyChecked = false;
    for (int i = 0; popup && i < popup->NItems(); ++i)
    {
        const IPopupMenu::Item* item = popup->GetItem(i);
        NativeMenuItem entry;
        entry.mId = nextId++;
        entry.mText = item->Text();
        entry.mDepth = depth;
        entry.mTag = item->Tag();
        entry.mChecked = item->HasFlag(IPopupMenu::Item::kChecked);
        entry.mDisabled = item->HasFlag(IPopupMenu::Item::kDisabled);
        entry.mHighlighted = item->HasFlag(IPopupMenu::Item::kHighlighted);
        entry.mSeparator = item->HasFlag(IPopupMenu::Item::kSeparator);
        entry.mColumnBreak = item->HasFlag(IPopupMenu::Item::kColumnBreak);
        anyChecked = anyChecked || entry.mChecked;
        // The index is taken before the push so the heading can still be checked after its submenu
        // has been appended.
        const size_t index = menu.size();
        if (item->Submenu())
        {
            // The item only heads its submenu; it cannot be chosen itself.
            entry.mDisabled = true;
        }
        menu.push_back(std::move(entry));
        // A heading is checked when any item inside its submenu is, unless the heading is a title;
        // a checked entry deep down then marks every heading above it and the outer result.
        if (item->Submenu() && AppendPopupMenu(menu, nextId, item->Submenu(), depth + 1) &&
            !item->HasFlag(IPopupMenu::Item::kTitle))
        {
            menu[index].mChecked = true;
            anyChecked = true;
        }
    }
    return anyChecked;
}

NativeMenu EditorSizeMenu(int currentPercent)
{
    NativeMenu items;
    NativeMenuItem title;
    title.mText = "Editor size";
    // The title keeps id 0 and is disabled, so it cannot be chosen; sizes take ids 1 to n, where
    // id i + 1 is kChoices[i].
    title.mDisabled = true;
    items.push_back(title);
    for (size_t i = 0; i < EditorScale::kChoices.size(); ++i)
    {
        NativeMenuItem item;
        item.mId = static_cast<int>(i) + 1;
        item.mText = std::to_string(EditorScale::kChoices[i]) + " %";
        item.mChecked = EditorScale::kChoices[i] == currentPercent;
        item.mDepth = 1;
        items.push_back(item);
    }
    return items;
}

NativeMenu ParameterValueMenu(const IParameter& param, int current, int itemsPerColumn)
{
    NativeMenu items;
    for (int value = 0; value < param.ValueTextCount(); ++value)
    {
        NativeMenuItem item;
        item.mId = value + 1;
        item.mText = param.ValueText(value);
        item.mChecked = value == current;
        // With itemsPerColumn 8, values 8 and 16 start new columns; value 0 never does.
        item.mColumnBreak = itemsPerColumn > 0 && value > 0 && value % itemsPerColumn == 0;
        items.push_back(std::move(item));
    }
    return items;
}
