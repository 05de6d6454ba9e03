// A menu as the window puts it on screen: a flat list of entries with command ids. Submenus are
// laid out inline under their title, so one level of nesting is all the window has to show.
#pragma once

#include <string>
#include <vector>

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
