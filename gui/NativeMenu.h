// A menu as the window puts it on screen: a flat list of entries with command ids. Submenus are
// laid out inline under their title, so one level of nesting is all the window has to show.
#pragma once

#include <string>
#include <vector>

class IParameter;
class IPopupMenu;

struct NativeMenuItem
{
    int mId = 0; // command id, from 1; 0 for separators and titles that cannot be chosen
    std::string mText;
    int mDepth = 0; // submenu nesting, for indentation
    int mTag = -1;  // the model item's tag
    bool mChecked = false;
    bool mDisabled = false;
    bool mHighlighted = false;
    bool mSeparator = false;
    bool mColumnBreak = false; // starts a new column
};

using NativeMenu = std::vector<NativeMenuItem>;

// Appends the items of popup (and, indented below their item, those of its submenus) with
// command ids from nextId on. True if any item carries a check mark.
bool AppendPopupMenu(NativeMenu& menu, int& nextId, const IPopupMenu* popup, int depth = 0);
// The editor menu's sizes under their title, the current one checked; ids from 1 index
// EditorScale::kChoices.
NativeMenu EditorSizeMenu(int currentPercent);
// The value texts of param, current one checked, a new column every itemsPerColumn items (0:
// one column); ids from 1 are the values + 1.
NativeMenu ParameterValueMenu(const IParameter& param, int current, int itemsPerColumn);
