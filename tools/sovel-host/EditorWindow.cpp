/*
 * Hosts a plug-in editor in a top-level X window on the host's own display connection. Open
 * creates and maps the window, passes its id and the display to effEditOpen and sizes the window
 * to the editor's rectangle. Run then loops at about 30 Hz, pumping X events, following size
 * changes, replaying gestures through XTest and idling the editor. Screenshot reads the window
 * back into a PNG. Close, which the destructor also calls, closes the editor before destroying the
 * window and the connection.
 */
#include "EditorWindow.h"

#include "PngFile.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cairo.h>

#include <chrono>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr auto kIdlePeriod = std::chrono::milliseconds(33); // about 30 Hz
constexpr double kFirstGestureSeconds = 0.6; // time for the editor to draw before a gesture
// The gap between the end of one gesture and the start of the next.
constexpr double kGestureSpacingSeconds = 0.3;
// A drag moves the pointer in this many equal steps, idling the editor after each one.
constexpr int kDragSteps = 12;
// Used for both sides when the plug-in reports no usable rectangle.
constexpr int kDefaultSize = 320;

// Counts the zero bits below the lowest set bit, for example 0xff0000 gives 16; a zero mask gives
// 0.
int MaskShift(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1))
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
} // namespace

struct EditorWindow::XState
{
    Display* display = nullptr;
    Window window = 0;
    Atom deleteWindow = 0;
};

EditorWindow::EditorWindow(PluginHost& host) : mHost(host), mX(std::make_unique<XState>()) {}

EditorWindow::~EditorWindow()
{
    Close();
}

// The size is taken only from a nonzero reply with a non-empty rectangle; otherwise mWidth and
// mHeight keep their values.
void EditorWindow::ApplyRect()
{
    ERect* rect = nullptr;
    if (mHost.Dispatch(effEditGetRect, 0, 0, &rect) && rect && rect->right > rect->left &&
        rect->bottom > rect->top)
    {
        mWidth = rect->right - rect->left;
        mHeight = rect->bottom - rect->top;
    }
}

bool EditorWindow::Open(std::string& error)
{
    // Open is refused when the plug-in does not set the editor flag.
    if (!(mHost.Effect()->flags & effFlagsHasEditor))
    {
        error = "the plug-in has no editor";
        return false;
    }
    mX->display = XOpenDisplay(nullptr);
    if (!mX->display)
    {
        error = "cannot open the X display (is DISPLAY set?)";
        return false;
    }
    // Some plug-ins know their size before the editor exists, others only after.
    mWidth = kDefaultSize;
    mHeight = kDefaultSize;
    ApplyRect();

    Display* display = mX->display;
    const int screen = DefaultScreen(display);
    // The window gets the size known so far, either the default or an early rectangle, and a black
    // background.
    mX->window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                     static_cast<unsigned>(mWidth), static_cast<unsigned>(mHeight),
                                     0, BlackPixel(display, screen), BlackPixel(display, screen));
    // The name buffer is terminated at its last byte whatever the plug-in writes; an empty name
    // falls back to "sovel-host".
    char name[256] = {};
    mHost.Dispatch(effGetEffectName, 0, 0, name);
    name[sizeof name - 1] = '\0';
    XStoreName(display, mX->window, name[0] ? name : "sovel-host");
    // With WM_DELETE_WINDOW registered, the window manager's close button arrives as a
    // ClientMessage, which PumpEvents watches for.
    mX->deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, mX->window, &mX->deleteWindow, 1);
    XSelectInput(display, mX->window, StructureNotifyMask);
    XMapRaised(display, mX->window);
    // The plug-in uses its own connection: the window must exist on the server first.
    XSync(display, False);

    // Set before the call so that Close pairs it with effEditClose.
    mEditorOpen = true;
    // The display connection goes in the value argument and the window id in the pointer argument.
    mHost.Dispatch(effEditOpen, 0, reinterpret_cast<intptr_t>(display),
                   reinterpret_cast<void*>(static_cast<uintptr_t>(mX->window)));
    // The rectangle is read again because a plug-in may report its size only once its editor
    // exists.
    ApplyRect();
    XResizeWindow(display, mX->window, static_cast<unsigned>(mWidth),
                  static_cast<unsigned>(mHeight));
    XSync(display, False);
    return true;
}

bool EditorWindow::PumpEvents()
{
    Display* display = mX->display;
    bool open = true;
    // Every queued event is drained each pump; only the close request is acted on and the rest are
    // dropped.
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ClientMessage &&
            static_cast<Atom>(event.xclient.data.l[0]) == mX->deleteWindow)
        {
            open = false;
        }
    }
    // A plug-in asks for a new size through audioMasterSizeWindow, or only changes the
    // rectangle it reports; the parent follows either way.
    const int oldWidth = mWidth;
    const int oldHeight = mHeight;
    int width = 0;
    int height = 0;
    // An explicit size request wins over the reported rectangle; the window is resized only when
    // the size actually changed.
    if (mHost.Recorder().TakeSizeRequest(width, height) && width > 0 && height > 0)
    {
        mWidth = width;
        mHeight = height;
    }
    else
    {
        ApplyRect();
    }
    if (mWidth != oldWidth || mHeight != oldHeight)
    {
        XResizeWindow(display, mX->window, static_cast<unsigned>(mWidth),
                      static_cast<unsigned>(mHeight));
    }
    return open;
}

void EditorWindow::Idle()
{
    mHost.Dispatch(effEditIdle);
    XSync(mX->display, False);
}

// The loop keeps running past `seconds` until every gesture has been performed. The first gesture
// comes 0.6 s after start, and each later one 0.3 s after the previous one ended.
bool EditorWindow::Run(double seconds, const std::vector<EditorGesture>& gestures)
{
    const Clock::time_point start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    auto nextGesture = start + std::chrono::duration<double>(kFirstGestureSeconds);
    size_t gesture = 0;
    auto nextIdle = start;
    while (Clock::now() < end || gesture < gestures.size())
    {
        if (!PumpEvents())
        {
            return false;
        }
        if (gesture < gestures.size() && Clock::now() >= nextGesture)
        {
            Perform(gestures[gesture++]);
            nextGesture = Clock::now() + std::chrono::duration<double>(kGestureSpacingSeconds);
        }
        Idle();
        // Idles follow a fixed 33 ms schedule counted from start rather than from now, so after a
        // long gesture sleep_until returns at once until the schedule catches up.
        nextIdle += kIdlePeriod;
        std::this_thread::sleep_until(nextIdle);
    }
    return true;
}

void EditorWindow::MovePointer(int x, int y)
{
    Display* display = mX->display;
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // XTest motion uses screen coordinates, so the window point is translated through the root
    // window first.
    XTranslateCoordinates(display, mX->window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    XSync(display, False);
}

void EditorWindow::Perform(const EditorGesture& gesture)
{
    Display* display = mX->display;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // Without the XTest extension the gesture is skipped without a report.
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
    {
        return;
    }
    MovePointer(gesture.x1, gesture.y1);
    // The editor is idled between the move, the press and the release so it handles each one
    // separately.
    Idle();
    XTestFakeButtonEvent(display, gesture.button, True, CurrentTime);
    XSync(display, False);
    Idle();
    if (gesture.drag)
    {
        for (int step = 1; step <= kDragSteps; ++step)
        {
            // Integer steps: from x1 10 to x2 110, step 6 of 12 gives 10 + 100 * 6 / 12 = 60.
            MovePointer(gesture.x1 + (gesture.x2 - gesture.x1) * step / kDragSteps,
                        gesture.y1 + (gesture.y2 - gesture.y1) * step / kDragSteps);
            std::this_thread::sleep_for(kIdlePeriod);
            Idle();
        }
    }
    XTestFakeButtonEvent(display, gesture.button, False, CurrentTime);
    XSync(display, False);
    Idle();
}

bool EditorWindow::Screenshot(const std::string& path, std::string& error)
{
    Display* display = mX->display;
    // The grab covers the window's current tracked size.
    XImage* image = XGetImage(display, mX->window, 0, 0, static_cast<unsigned>(mWidth),
                              static_cast<unsigned>(mHeight), AllPlanes, ZPixmap);
    if (!image)
    {
        error = "cannot read the window contents";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, mWidth, mHeight);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Each channel is shifted down by its mask's position and kept to 8 bits, for example a red
    // mask of 0xff0000 gives shift 16, then packed as 0xRRGGBB.
    const int redShift = MaskShift(image->red_mask);
    const int greenShift = MaskShift(image->green_mask);
    const int blueShift = MaskShift(image->blue_mask);
    // Flushed before writing into the surface's data directly, and marked dirty afterwards.
    cairo_surface_flush(surface);
    for (int y = 0; y < mHeight; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < mWidth; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            const uint32_t r = static_cast<uint32_t>((pixel & image->red_mask) >> redShift) & 0xff;
            const uint32_t g =
                static_cast<uint32_t>((pixel & image->green_mask) >> greenShift) & 0xff;
            const uint32_t b =
                static_cast<uint32_t>((pixel & image->blue_mask) >> blueShift) & 0xff;
            row[x] = (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    XDestroyImage(image);
    const bool written = PngFile::Write(surface, path, error);
    cairo_surface_destroy(surface);
    return written;
}

void EditorWindow::Close()
{
    // Each step is guarded and reset, so a second Close, such as the destructor's after an
    // explicit one, does nothing.
    if (mEditorOpen)
    {
        mHost.Dispatch(effEditClose);
        mEditorOpen = false;
    }
    if (mX->display)
    {
        if (mX->window)
        {
            XDestroyWindow(mX->display, mX->window);
            mX->window = 0;
        }
        XCloseDisplay(mX->display);
        mX->display = nullptr;
    }
}
