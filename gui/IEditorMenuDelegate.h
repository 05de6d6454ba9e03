// The plug-in's own part of the editor's right-click menus, and of a mode in which it holds the
// editor for a while (waiting for a MIDI controller to bind, say): it adds items to the menus,
// hears which of them was chosen, may take a mouse press or Escape for itself, and gets the
// window's timer ticks.
//
// Threading: every call comes from the GUI thread with the plug-in lock free, so a delegate may
// do slow work (files) and takes the lock itself, briefly, for what needs it.
#pragma once

#include <cstdint>

class IControl;
class IPopupMenu;

class IEditorMenuDelegate
{
  public:
    virtual ~IEditorMenuDelegate() = default;

    // Appends items to the right-click menu of control (the background when the click hit no
    // control bound to a parameter). Items meant for MenuItemChosen carry a tag of 0 or more.
    virtual void AddMenuItems(IControl& control, IPopupMenu& menu) = 0;
    virtual void MenuItemChosen(IControl& control, int tag) = 0;
    // True when the delegate used up a mouse press (which then reaches no control).
    virtual bool TakeMousePress() = 0;
    // True when the delegate used up the Escape key.
    virtual bool TakeEscape() = 0;
    // Each redraw timer tick, before the dirty scan; nowMs is the window's monotonic clock.
    virtual void OnTimer(uint64_t nowMs) = 0;
};
