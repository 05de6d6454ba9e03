// An open typed-value entry: the edit field, whether it edits a parameter's value or a text
// control's text, and the state the editor's timer acts on. Takes the window's inputs as plain
// values (keys, focus changes, clicks) and answers with what the window must do; knows nothing
// of windows itself.
//
// Threading: the host's GUI thread only, like the window that owns it.
#pragma once

#include "gui/EditKey.h"
#include "gui/IRECT.h"
#include "gui/TextEntryField.h"

#include <string>

class IParameter;

class TextEntrySession
{
  public:
    // The field's state, as the timer sees it.
    enum class State
    {
        Idle,    // open, without the keyboard focus
        Focused, // has the keyboard focus: the editor waits
        Refresh, // show the parameter's current value at the next tick
        Cancel,  // close at the next tick
        Commit,  // take the typed value at the next tick
    };
    // What the timer does at a tick while the field is open.
    enum class TickAction
    {
        Draw,      // draw the editor as usual
        ShowValue, // show the parameter's current value in the field (value mode only)
        Commit,    // take the typed value, then close
        Cancel,    // close
        Wait,      // nothing: the field has the keyboard focus
    };
    // Placement of the field relative to the control's centre.
    static constexpr int kLeftOfCentre = 18;
    static constexpr int kAboveCentre = 8;

    TextEntrySession(const std::string& initial, bool textMode);

    State GetState() const { return mState; }
    // While the field has the keyboard focus, the editor takes no pointer drags, wheel turns,
    // keys or redraws.
    bool EditorWaits() const { return mState == State::Focused; }
    bool TextMode() const { return mTextMode; }
    const TextEntryField& Field() const { return mField; }
    // Draws the field for the window to show.
    const MemoryBitmap& Render() { return mField.Render(); }

    // The field gained or lost the keyboard focus (not merely the pointer). A pending commit or
    // cancel stays pending.
    void FocusGained();
    void FocusLost();
    // A key in the field: Return commits, Escape cancels, the editing keys edit, and the text
    // the key types (chars, length bytes) is inserted otherwise. The field needs redrawing after.
    void Key(EditKey key, const char* chars, int length);
    // A left click in the field moves the caret (field coordinates); the field then takes the
    // keyboard focus and needs redrawing. A right click cancels.
    void LeftClickInField(int x);
    void RightClickInField();
    // A left or right press in the editor outside the field: a right press cancels, a left one
    // commits. True if the press goes on to the controls; while the field has the focus it goes
    // nowhere.
    bool PressInEditor(bool rightButton);
    // Advances the timer's state machine by one tick.
    TickAction Tick();
    // The parameter's current value, as formatted text; true if the field changed and needs
    // redrawing.
    bool ShowValue(const std::string& formatted);

    // Where the field goes for a control at rect, kept inside the editor.
    static IRECT Placement(const IRECT& rect, int editorWidth, int editorHeight);
    // The real value a typed text means for param: one of its value texts (0 when none
    // matches), else the leading decimal number (0 when there is none), read the same way
    // whatever locale the host set.
    static double TypedValue(const IParameter& param, const std::string& text);

  private:
    TextEntryField mField;
    bool mTextMode;
    State mState = State::Idle;
};
