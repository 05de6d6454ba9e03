// The host's side of an editor window: a connection to the X server and a mapped top-level
// window of the editor's size that the editor opens into. Xlib stays out of this header, so
// tests can include it before the test framework without Xlib's macros getting in the way.
#pragma once

struct _XDisplay;

class ParentWindow
{
  public:
    ParentWindow();
    ~ParentWindow();
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;

    bool IsOpen() const { return mDisplay != nullptr; }
    _XDisplay* Connection() const { return mDisplay; }
    unsigned long Id() const { return mWindow; }
    // What effEditOpen takes: the window id in a pointer.
    void* ForEditOpen() const;
    // The editor's window inside this one, or 0 when the editor is not open.
    unsigned long EditorWindow() const;

  private:
    _XDisplay* mDisplay = nullptr;
    unsigned long mWindow = 0;
};
