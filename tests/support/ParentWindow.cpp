/*
 * Opens the default X display and a mapped 720 by 650 top-level window for an editor to open into;
 * without a display nothing is created and the id stays 0.
 */
#include "tests/support/ParentWindow.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace
{
constexpr int kWidth = 720;
constexpr int kHeight = 650;
} // namespace

ParentWindow::ParentWindow() : mDisplay(XOpenDisplay(nullptr))
{
    if (mDisplay == nullptr)
    {
        return;
    }
    const int screen = DefaultScreen(mDisplay);
    mWindow = XCreateSimpleWindow(mDisplay, RootWindow(mDisplay, screen), 0, 0, kWidth, kHeight, 0,
                                  0, BlackPixel(mDisplay, screen));
    XMapWindow(mDisplay, mWindow);
    // Waits until the server has mapped the window before an editor opens into it.
    XSync(mDisplay, False);
}

ParentWindow::~ParentWindow()
{
    if (mDisplay != nullptr)
    {
        XDestroyWindow(mDisplay, mWindow);
        XCloseDisplay(mDisplay);
    }
}

void* ParentWindow::ForEditOpen() const
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(mWindow));
}

unsigned long ParentWindow::EditorWindow() const
{
    XSync(mDisplay, False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window editor = 0;
    if (XQueryTree(mDisplay, mWindow, &root, &parent, &children, &count) && count > 0)
    {
        // The first child counts as the editor; with none, 0 is returned.
        editor = children[0];
    }
    if (children != nullptr)
    {
        XFree(children);
    }
    return editor;
}
