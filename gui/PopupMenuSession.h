// An open menu: its view, what it was opened for, and what each pointer or key input on it
// decides (hover, choose, close). Takes plain inputs in menu coordinates and answers with what
// the window must do; knows nothing of windows itself.
//
// Threading: the host's GUI thread only, like the window that owns it.
#pragma once

#include "gui/EditKey.h"
#include "gui/IRECT.h"
#include "gui/PopupMenuView.h"

class IControl;
class IParameter;
class IPopupMenu;

class PopupMenuSession
{
  public:
    enum class Purpose
    {
        ControlMenu, // from the control's MakeParameterMenu: chosen id - 1 is the menu index
        ValueMenu,   // from PromptForParameterMenu: chosen id - 1 is the parameter value
        EditorMenu,  // from OpenEditorMenu: chosen id - 1 indexes EditorScale::kChoices
    };
    // What an input on the menu asks of the window.
    struct Decision
    {
        enum class Action
        {
            Ignore,
            Redraw, // the hover moved
            Close,  // dismissed without a choice
            Choose, // item was chosen
        };
        Action action = Action::Ignore;
        int item = -1;
    };
    // What choosing an item means, for the window to carry out once the menu is closed (or,
    // for MenuIndex and ParameterValue, just before: closing ends the edit gesture of the press
    // that opened the menu, after the change).
    struct Choice
    {
        enum class Kind
        {
            TypeValue,      // open the typed-value field for the control's parameter
            DelegateItem,   // the editor menu delegate's item: value is its tag
            EditorScale,    // the editor's size in percent: value (0 for none)
            MenuIndex,      // the control's menu index: value
            ParameterValue, // the parameter's value text index: value
        };
        Kind kind = Kind::MenuIndex;
        int value = 0;
    };

    // control, param and popup are what the menu was opened for; popup (may be null) is freed
    // by the window when the menu closes.
    PopupMenuSession(NativeMenu items, Purpose purpose, IControl* control, IParameter* param,
                     IPopupMenu* popup);

    PopupMenuView& View() { return mView; }
    const PopupMenuView& View() const { return mView; }
    Purpose GetPurpose() const { return mPurpose; }
    IControl* Control() const { return mControl; }
    IParameter* Param() const { return mParam; }
    IPopupMenu* Popup() const { return mPopup; }

    // The pointer moved to (x, y): the item under it is highlighted.
    Decision PointerMoved(int x, int y);
    // A press outside the menu dismisses it; inside, the release chooses.
    Decision Press(int x, int y) const;
    Decision Release(int x, int y) const;
    // Escape dismisses, Return chooses the highlighted item, Up and Down step to the next
    // choosable item in that direction.
    Decision Key(EditKey key);
    // What choosing item means.
    Choice Meaning(int item) const;

    // Where a menu of width x height opened at the pointer (screen coordinates) goes, kept on a
    // screen of screenWidth x screenHeight.
    static IRECT Placement(int pointerX, int pointerY, int width, int height, int screenWidth,
                           int screenHeight);

  private:
    PopupMenuView mView;
    Purpose mPurpose;
    IControl* mControl;
    IParameter* mParam;
    IPopupMenu* mPopup;
};
