// Left-button events sent straight to a window with XSendEvent, as a user's clicks and drags
// arrive at the editor, without moving the real pointer. Xlib stays out of this header, like
// ParentWindow's. Events are queued; the caller flushes.
#pragma once

struct _XDisplay;

namespace PointerEvents
{
void Press(_XDisplay* display, unsigned long window, int x, int y);
void Release(_XDisplay* display, unsigned long window, int x, int y);
// Motion with the left button held.
void DragTo(_XDisplay* display, unsigned long window, int x, int y);
// A press and a release at one place, flushed.
void Click(_XDisplay* display, unsigned long window, int x, int y);

// Events sent to an editor window that is closing at that moment fail with BadWindow, the way
// a user's click on a closing window goes nowhere. While one of these lives, X errors are
// counted instead of ending the process (Xlib's default); errors on the editor's own
// connection still reach the editor's handler, which chains to this one.
class ErrorCount
{
  public:
    ErrorCount();
    ~ErrorCount();
    ErrorCount(const ErrorCount&) = delete;
    ErrorCount& operator=(const ErrorCount&) = delete;
    int BadWindows() const;
    int Others() const;
};
} // namespace PointerEvents
