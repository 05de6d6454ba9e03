/*
 * Builds left-button press, release and motion events by hand and delivers them to a window with
 * XSendEvent; ErrorCount swaps in a handler that counts X errors in process-wide counters,
 * BadWindow apart from the rest, and puts the previous handler back when it goes.
 */
#include "tests/support/PointerEvents.h"

#include <X11/Xlib.h>

#include <atomic>

namespace
{
std::atomic<int> gBadWindows{0};
std::atomic<int> gOtherErrors{0};
XErrorHandler gPreviousHandler = nullptr;

int CountError(Display*, XErrorEvent* error)
{
    (error->error_code == BadWindow ? gBadWindows : gOtherErrors).fetch_add(1);
    // Returning 0 lets Xlib carry on instead of exiting, which its default handler does.
    return 0;
}

void SendButton(Display* display, Window window, int type, int x, int y)
{
    XEvent event{};
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.button = Button1;
    event.xbutton.same_screen = True;
    // The state holds the buttons down before the event: none before the press, button 1 before
    // its release.
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    XSendEvent(display, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
               &event);
}
} // namespace

namespace PointerEvents
{
void Press(_XDisplay* display, unsigned long window, int x, int y)
{
    SendButton(display, window, ButtonPress, x, y);
}

void Release(_XDisplay* display, unsigned long window, int x, int y)
{
    SendButton(display, window, ButtonRelease, x, y);
}

void DragTo(_XDisplay* display, unsigned long window, int x, int y)
{
    XEvent event{};
    event.xmotion.type = MotionNotify;
    event.xmotion.display = display;
    event.xmotion.window = window;
    event.xmotion.x = x;
    event.xmotion.y = y;
    event.xmotion.state = Button1Mask;
    event.xmotion.same_screen = True;
    // Button1Mask in state marks a drag; both masks are given so a window selecting either motion
    // mask receives it.
    XSendEvent(display, window, False, PointerMotionMask | ButtonMotionMask, &event);
}

void Click(_XDisplay* display, unsigned long window, int x, int y)
{
    Press(display, window, x, y);
    Release(display, window, x, y);
    XFlush(display);
}

ErrorCount::ErrorCount()
{
    gBadWindows = 0;
    gOtherErrors = 0;
    gPreviousHandler = XSetErrorHandler(CountError);
}

ErrorCount::~ErrorCount()
{
    XSetErrorHandler(gPreviousHandler);
}

int ErrorCount::BadWindows() const
{
    return gBadWindows.load();
}

int ErrorCount::Others() const
{
    return gOtherErrors.load();
}
} // namespace PointerEvents
