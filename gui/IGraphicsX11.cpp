#include "gui/IGraphicsX11.h"

#include "draw/MemoryBitmap.h"
#include "gui/DesktopServices.h"
#include "gui/DoubleClickDetector.h"
#include "gui/EmbeddedResources.h"
#include "gui/IPopupMenu.h"
#include "gui/ITextControl.h"
#include "gui/PopupMenuView.h"
#include "gui/TextEntryField.h"
#include "plugin/IParameter.h"
#include "plugin/IPlugBase.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
// Keys the controls understand: space, the arrows, digits and letters.
constexpr int kKeySpace = 0;
constexpr int kKeyUp = 1;
constexpr int kKeyDown = 2;
constexpr int kKeyLeft = 3;
constexpr int kKeyRight = 4;
constexpr int kKeyDigit0 = 5;
constexpr int kKeyLetterA = 15;
constexpr size_t kMaxPromptText = 999;

constexpr unsigned kWheelUp = 4;
constexpr unsigned kWheelDown = 5;

// --- Process-wide: open windows and the X error handler ---------------------------------------
//
// Xlib's default error handler ends the process, and a host's window may vanish under us. While
// any editor window is open our handler swallows errors on our own connections (remembering
// them, so window creation can fail cleanly) and passes every other error to the handler that
// was there before.

std::recursive_mutex gRegistryMutex;
int gOpenWindows = 0;
XErrorHandler gPreviousHandler = nullptr;
std::vector<std::pair<Display*, bool>> gConnections; // our displays and their error flags

int HandleXError(Display* display, XErrorEvent* error)
{
    {
        std::lock_guard<std::recursive_mutex> lock(gRegistryMutex);
        for (auto& [connection, failed] : gConnections)
        {
            if (connection == display)
            {
                failed = true;
                return 0;
            }
        }
    }
    return gPreviousHandler ? gPreviousHandler(display, error) : 0;
}

void RegisterConnection(Display* display)
{
    std::lock_guard<std::recursive_mutex> lock(gRegistryMutex);
    if (gOpenWindows++ == 0)
    {
        gPreviousHandler = XSetErrorHandler(HandleXError);
    }
    gConnections.emplace_back(display, false);
}

void UnregisterConnection(Display* display)
{
    std::lock_guard<std::recursive_mutex> lock(gRegistryMutex);
    std::erase_if(gConnections, [display](const auto& entry) { return entry.first == display; });
    if (--gOpenWindows == 0)
    {
        const XErrorHandler current = XSetErrorHandler(gPreviousHandler);
        // Someone installed a handler after ours: theirs stays.
        if (current != HandleXError)
        {
            XSetErrorHandler(current);
        }
        gPreviousHandler = nullptr;
    }
}

// Whether an X error arrived on display since the last call; clears the flag.
bool TakeXError(Display* display)
{
    std::lock_guard<std::recursive_mutex> lock(gRegistryMutex);
    for (auto& [connection, failed] : gConnections)
    {
        if (connection == display)
        {
            return std::exchange(failed, false);
        }
    }
    return false;
}

uint64_t MonotonicMs()
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// The parameter's current value, read under the plug-in lock (held for the read only).
double CurrentValue(IPlugBase* plug, const IParameter& param)
{
    auto lock = plug ? std::unique_lock<std::recursive_mutex>(plug->Mutex())
                     : std::unique_lock<std::recursive_mutex>();
    return param.Value();
}

IMouseMod MouseMod(unsigned state, unsigned pressed, unsigned released)
{
    IMouseMod mod;
    mod.mLeft = pressed == Button1 || ((state & Button1Mask) && released != Button1);
    mod.mRight = pressed == Button3 || ((state & Button3Mask) && released != Button3);
    mod.mShift = (state & ShiftMask) != 0;
    mod.mControl = (state & ControlMask) != 0;
    mod.mAlt = (state & Mod1Mask) != 0;
    return mod;
}

// The controls' key number for a key, or -1 for keys they do not get.
int ControlKey(KeySym sym)
{
    if (sym == XK_space)
    {
        return kKeySpace;
    }
    if (sym == XK_Up || sym == XK_Down || sym == XK_Left || sym == XK_Right)
    {
        return sym == XK_Up     ? kKeyUp
               : sym == XK_Down ? kKeyDown
               : sym == XK_Left ? kKeyLeft
                                : kKeyRight;
    }
    if (sym >= XK_0 && sym <= XK_9)
    {
        return kKeyDigit0 + static_cast<int>(sym - XK_0);
    }
    if (sym >= XK_KP_0 && sym <= XK_KP_9)
    {
        return kKeyDigit0 + static_cast<int>(sym - XK_KP_0);
    }
    if (sym >= XK_a && sym <= XK_z)
    {
        return kKeyLetterA + static_cast<int>(sym - XK_a);
    }
    if (sym >= XK_A && sym <= XK_Z)
    {
        return kKeyLetterA + static_cast<int>(sym - XK_A);
    }
    return -1;
}

// The leading decimal number of a typed text (after spaces), 0 if there is none. Read the
// same way whatever locale the host set.
double LeadingNumber(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
    {
        return 0.0;
    }
    if (text[start] == '+')
    {
        ++start;
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value,
                                        std::chars_format::general);
    return (result.ec == std::errc() && std::isfinite(value)) ? value : 0.0;
}

uint32_t ScaleToMask(uint32_t channel, unsigned long mask)
{
    if (mask == 0)
    {
        return 0;
    }
    const int shift = std::countr_zero(static_cast<uint64_t>(mask));
    const uint64_t maximum = mask >> shift;
    return static_cast<uint32_t>((channel * maximum + 127) / 255) << shift;
}

// Copies area of bitmap to (area's position + offset) in window.
void PutBitmap(Display* display, Window window, GC gc, Visual* visual, int depth,
               const MemoryBitmap& bitmap, const IRECT& area)
{
    const PixelRect r = area.ToPixelRect().Intersect(bitmap.Bounds());
    if (r.IsEmpty() || !window)
    {
        return;
    }
    const bool sameLayout = (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 &&
                            visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
    if (sameLayout)
    {
        // The bitmap's own memory, borrowed for the copy.
        char* data = reinterpret_cast<char*>(const_cast<uint32_t*>(bitmap.Bits()));
        XImage* image =
            XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                         static_cast<unsigned>(bitmap.Width()),
                         static_cast<unsigned>(bitmap.Height()), 32, bitmap.RowSpan() * 4);
        if (!image)
        {
            return;
        }
        XPutImage(display, window, gc, image, r.left, r.top, r.left, r.top,
                  static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()));
        image->data = nullptr;
        XDestroyImage(image);
        return;
    }
    // Any other visual: pixel by pixel through its masks.
    XImage* image =
        XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                     static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), 32, 0);
    if (!image)
    {
        return;
    }
    image->data = static_cast<char*>(
        std::malloc(static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(r.Height())));
    if (!image->data)
    {
        XDestroyImage(image);
        return;
    }
    for (int y = r.top; y < r.bottom; ++y)
    {
        const uint32_t* row = bitmap.Row(y);
        for (int x = r.left; x < r.right; ++x)
        {
            const uint32_t p = row[x];
            XPutPixel(image, x - r.left, y - r.top,
                      ScaleToMask((p >> 16) & 0xFFu, visual->red_mask) |
                          ScaleToMask((p >> 8) & 0xFFu, visual->green_mask) |
                          ScaleToMask(p & 0xFFu, visual->blue_mask));
        }
    }
    XPutImage(display, window, gc, image, 0, 0, r.left, r.top, static_cast<unsigned>(r.Width()),
              static_cast<unsigned>(r.Height()));
    XDestroyImage(image);
}

Window CreateChild(Display* display, Window parent, int x, int y, int width, int height,
                   long eventMask, bool overrideRedirect)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = eventMask;
    attributes.background_pixmap = None;
    attributes.override_redirect = overrideRedirect ? True : False;
    attributes.save_under = overrideRedirect ? True : False;
    unsigned long mask = CWEventMask | CWBackPixmap;
    if (overrideRedirect)
    {
        mask |= CWOverrideRedirect | CWSaveUnder;
    }
    return XCreateWindow(display, parent, x, y, static_cast<unsigned>(std::max(width, 1)),
                         static_cast<unsigned>(std::max(height, 1)), 0, CopyFromParent, InputOutput,
                         CopyFromParent, mask, &attributes);
}

// Appends the items of popup (and, indented below their item, those of its submenus) with
// command ids from nextId on. True if any item carries a check mark.
bool AppendMenuItems(NativeMenu& menu, int& nextId, const IPopupMenu* popup, int depth)
{
    bool anyChecked = false;
    for (int i = 0; popup && i < popup->NItems(); ++i)
    {
        const IPopupMenu::Item* item = popup->GetItem(i);
        NativeMenuItem entry;
        entry.mId = nextId++;
        entry.mText = item->Text();
        entry.mDepth = depth;
        entry.mChecked = item->HasFlag(IPopupMenu::Item::kChecked);
        entry.mDisabled = item->HasFlag(IPopupMenu::Item::kDisabled);
        entry.mHighlighted = item->HasFlag(IPopupMenu::Item::kHighlighted);
        entry.mSeparator = item->HasFlag(IPopupMenu::Item::kSeparator);
        entry.mColumnBreak = item->HasFlag(IPopupMenu::Item::kColumnBreak);
        anyChecked = anyChecked || entry.mChecked;
        const size_t index = menu.size();
        if (item->Submenu())
        {
            // The item only heads its submenu; it cannot be chosen itself.
            entry.mDisabled = true;
        }
        menu.push_back(std::move(entry));
        if (item->Submenu() && AppendMenuItems(menu, nextId, item->Submenu(), depth + 1) &&
            !item->HasFlag(IPopupMenu::Item::kTitle))
        {
            menu[index].mChecked = true;
            anyChecked = true;
        }
    }
    return anyChecked;
}
} // namespace

// Everything that belongs to the open window, and the event handlers.
struct IGraphicsX11::X11Window
{
    Display* display = nullptr;
    Window parent = 0;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    IRECT exposed;
    DoubleClickDetector clicks;
    // Presses handed to the graphics whose release is still due.
    bool leftDown = false;
    bool rightDown = false;

    Window entryWindow = 0;
    std::unique_ptr<TextEntryField> entry;

    Window menuWindow = 0;
    int menuDepth = 0;
    Visual* menuVisual = nullptr;
    std::unique_ptr<PopupMenuView> menu;
    MenuPurpose menuPurpose = MenuPurpose::ControlMenu;
    IControl* menuControl = nullptr;
    IParameter* menuParam = nullptr;
    IPopupMenu* popup = nullptr;

    void ShowEntry()
    {
        if (entry && entryWindow)
        {
            const MemoryBitmap& bitmap = entry->Render();
            PutBitmap(display, entryWindow, gc, visual, depth, bitmap,
                      IRECT(0, 0, bitmap.Width(), bitmap.Height()));
        }
    }

    void ShowMenu()
    {
        if (menu && menuWindow)
        {
            const MemoryBitmap& bitmap = menu->Render();
            PutBitmap(display, menuWindow, gc, menuVisual, menuDepth, bitmap,
                      IRECT(0, 0, bitmap.Width(), bitmap.Height()));
        }
    }

    void HandleWindowEvent(IGraphicsX11& g, XEvent& event);
    void HandleButtonPress(IGraphicsX11& g, const XButtonEvent& button);
    void HandleButtonRelease(IGraphicsX11& g, const XButtonEvent& button);
    void FinishPendingPresses(IGraphicsX11& g);
    void HandleEntryEvent(IGraphicsX11& g, XEvent& event);
    void HandleMenuEvent(IGraphicsX11& g, XEvent& event);
};

void IGraphicsX11::X11Window::HandleWindowEvent(IGraphicsX11& g, XEvent& event)
{
    const bool entryHasFocus = entry && g.mEntryState == kEntryFocused;
    switch (event.type)
    {
    case Expose:
        exposed = exposed.Union(IRECT(event.xexpose.x, event.xexpose.y,
                                      event.xexpose.x + event.xexpose.width,
                                      event.xexpose.y + event.xexpose.height));
        break;
    case ButtonPress:
        HandleButtonPress(g, event.xbutton);
        break;
    case ButtonRelease:
        HandleButtonRelease(g, event.xbutton);
        break;
    case MotionNotify:
    {
        // Only the latest position of a burst matters.
        while (XCheckTypedWindowEvent(display, window, MotionNotify, &event))
        {
        }
        if ((leftDown || rightDown) && !entryHasFocus)
        {
            g.OnMouseDrag(event.xmotion.x, event.xmotion.y, MouseMod(event.xmotion.state, 0, 0));
        }
        break;
    }
    case KeyPress:
    {
        const int key = ControlKey(XLookupKeysym(&event.xkey, 0));
        if (key >= 0 && !entryHasFocus)
        {
            g.OnKeyDown(event.xkey.x, event.xkey.y, key);
        }
        break;
    }
    case DestroyNotify:
        if (event.xdestroywindow.window == window)
        {
            // The host destroyed its window, and ours with it.
            g.CloseWindow();
        }
        break;
    default:
        break;
    }
}

void IGraphicsX11::X11Window::HandleButtonPress(IGraphicsX11& g, const XButtonEvent& button)
{
    const bool entryOpen = entry != nullptr;
    if (button.button == kWheelUp || button.button == kWheelDown)
    {
        if (!(entryOpen && g.mEntryState == kEntryFocused))
        {
            g.OnMouseWheel(button.x, button.y, MouseMod(button.state, 0, 0),
                           button.button == kWheelUp ? 1 : -1);
        }
        return;
    }
    if (button.button != Button1 && button.button != Button3)
    {
        return;
    }
    if (entryOpen)
    {
        if (button.button == Button3)
        {
            g.mEntryState = kEntryCancel;
            return;
        }
        if (g.mEntryState == kEntryFocused)
        {
            return; // the field keeps the focus, and the click goes nowhere
        }
        g.mEntryState = kEntryCommit;
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    const IMouseMod mod = MouseMod(button.state, button.button, 0);
    const bool isDouble =
        button.button == Button1 && clicks.Press(static_cast<int>(button.button), button.x,
                                                 button.y, static_cast<uint32_t>(button.time));
    if (button.button != Button1)
    {
        clicks.Reset();
    }
    if (isDouble)
    {
        leftDown = g.OnMouseDblClick(button.x, button.y, mod);
        return;
    }
    (button.button == Button1 ? leftDown : rightDown) = true;
    g.OnMouseDown(button.x, button.y, mod);
}

void IGraphicsX11::X11Window::HandleButtonRelease(IGraphicsX11& g, const XButtonEvent& button)
{
    bool& down = button.button == Button1 ? leftDown : rightDown;
    if ((button.button != Button1 && button.button != Button3) || !down)
    {
        return;
    }
    down = false;
    g.OnMouseUp(button.x, button.y, MouseMod(button.state, 0, button.button));
}

void IGraphicsX11::X11Window::FinishPendingPresses(IGraphicsX11& g)
{
    // A menu's pointer grab took the release of the press that opened it.
    if (leftDown || rightDown)
    {
        const unsigned released = leftDown ? Button1 : Button3;
        leftDown = false;
        rightDown = false;
            g.OnMouseUp(g.mMouseX, g.mMouseY, MouseMod(0, 0, released));
    }
}

void IGraphicsX11::X11Window::HandleEntryEvent(IGraphicsX11& g, XEvent& event)
{
    switch (event.type)
    {
    case Expose:
        ShowEntry();
        break;
    case FocusIn:
        if (event.xfocus.detail != NotifyPointer &&
            (g.mEntryState == kEntryIdle || g.mEntryState == kEntryRefresh))
        {
            g.mEntryState = kEntryFocused;
        }
        break;
    case FocusOut:
        // A pending commit or cancel stays pending.
        if (event.xfocus.detail != NotifyPointer && g.mEntryState == kEntryFocused)
        {
            g.mEntryState = kEntryIdle;
        }
        break;
    case ButtonPress:
        if (event.xbutton.button == Button3)
        {
            g.mEntryState = kEntryCancel;
        }
        else if (event.xbutton.button == Button1)
        {
            entry->Click(event.xbutton.x);
            XSetInputFocus(display, entryWindow, RevertToParent, CurrentTime);
            ShowEntry();
        }
        break;
    case KeyPress:
    {
        char chars[16] = {};
        KeySym sym = NoSymbol;
        const int length = XLookupString(&event.xkey, chars, sizeof chars - 1, &sym, nullptr);
        if (sym == XK_Return || sym == XK_KP_Enter)
        {
            g.mEntryState = kEntryCommit;
        }
        else if (sym == XK_Escape)
        {
            g.mEntryState = kEntryCancel;
        }
        else if (sym == XK_BackSpace || sym == XK_Delete || sym == XK_Left || sym == XK_Right ||
                 sym == XK_Home || sym == XK_End)
        {
            entry->Press(sym == XK_BackSpace ? TextEntryField::Key::Backspace
                         : sym == XK_Delete  ? TextEntryField::Key::Delete
                         : sym == XK_Left    ? TextEntryField::Key::Left
                         : sym == XK_Right   ? TextEntryField::Key::Right
                         : sym == XK_Home    ? TextEntryField::Key::Home
                                             : TextEntryField::Key::End);
        }
        else
        {
            for (int i = 0; i < length; ++i)
            {
                entry->Type(chars[i]);
            }
        }
        ShowEntry();
        break;
    }
    default:
        break;
    }
}

void IGraphicsX11::X11Window::HandleMenuEvent(IGraphicsX11& g, XEvent& event)
{
    switch (event.type)
    {
    case Expose:
        ShowMenu();
        break;
    case MotionNotify:
    {
        const int hover = menu->ItemAt(event.xmotion.x, event.xmotion.y);
        if (hover != menu->Hover())
        {
            menu->SetHover(hover);
            ShowMenu();
        }
        break;
    }
    case ButtonPress:
        // A press outside the menu dismisses it; inside, the release chooses.
        if (event.xbutton.x < 0 || event.xbutton.y < 0 || event.xbutton.x >= menu->Width() ||
            event.xbutton.y >= menu->Height())
        {
            g.CloseMenu();
        }
        break;
    case ButtonRelease:
    {
        const int chosen = menu->ItemAt(event.xbutton.x, event.xbutton.y);
        if (chosen >= 0)
        {
            g.ChooseMenuItem(chosen);
        }
        break;
    }
    case KeyPress:
    {
        const KeySym sym = XLookupKeysym(&event.xkey, 0);
        if (sym == XK_Escape)
        {
            g.CloseMenu();
        }
        else if ((sym == XK_Return || sym == XK_KP_Enter) && menu->Hover() >= 0)
        {
            g.ChooseMenuItem(menu->Hover());
        }
        else if (sym == XK_Up || sym == XK_Down)
        {
            // Steps to the next choosable item in that direction.
            const int step = sym == XK_Up ? -1 : 1;
            for (int i = menu->Hover() + step; i >= 0 && i < menu->NItems(); i += step)
            {
                const IRECT& rect = menu->ItemRect(i);
                if (menu->ItemAt(rect.MidX(), rect.MidY()) == i)
                {
                    menu->SetHover(i);
                    ShowMenu();
                    break;
                }
            }
        }
        break;
    }
    default:
        break;
    }
}

IGraphicsX11::IGraphicsX11(IPlugBase* plug, int width, int height, int frameRate)
    : IGraphicsLice(plug, width, height, frameRate), mX(std::make_unique<X11Window>())
{
}

IGraphicsX11::~IGraphicsX11()
{
    CloseWindow();
    ClearControls();
}

bool IGraphicsX11::DrawScreen(const IRECT& rect)
{
    // Only noted here: the copy to the window happens once the drawing is done.
    mPendingScreen = mPendingScreen.Union(rect);
    return true;
}

bool IGraphicsX11::BuildNativeMenu(NativeMenu& menu, int& nextId, IPopupMenu* popup)
{
    return AppendMenuItems(menu, nextId, popup, 0);
}

void IGraphicsX11::Resize(int width, int height)
{
    const int oldWidth = mWidth;
    const int oldHeight = mHeight;
    CloseMenu();
    CloseTextEntry();
    IGraphicsLice::Resize(width, height);
    if (!mX->window)
    {
        return;
    }
    const int dw = width - oldWidth;
    const int dh = height - oldHeight;
    XResizeWindow(mX->display, mX->window, static_cast<unsigned>(std::max(width, 1)),
                  static_cast<unsigned>(std::max(height, 1)));
    // The host's window grows with ours; and its parent too while that is not a top level.
    Window current = mX->window;
    for (int level = 0; level < 2; ++level)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(mX->display, current, &root, &parent, &children, &count))
        {
            break;
        }
        if (children)
        {
            XFree(children);
        }
        if (!parent || parent == root)
        {
            break;
        }
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(mX->display, parent, &attributes))
        {
            break;
        }
        XResizeWindow(mX->display, parent,
                      static_cast<unsigned>(std::max(attributes.width + dw, 1)),
                      static_cast<unsigned>(std::max(attributes.height + dh, 1)));
        current = parent;
    }
    mX->exposed = mX->exposed.Union(IRECT(0, 0, oldWidth, oldHeight));
}

bool IGraphicsX11::WindowIsOpen() const
{
    return mX->window != 0;
}

void IGraphicsX11::PromptForParameter(IControl* control, IParameter* param, bool textMode)
{
    if (!control || mX->entry || mX->menu || (!param && !textMode))
    {
        return;
    }
    std::string initial;
    if (textMode)
    {
        if (const auto* text = dynamic_cast<const ITextControl*>(control))
        {
            initial = std::string(text->GetTextForPlug()).substr(0, kMaxPromptText);
        }
    }
    else
    {
        char formatted[IParameter::kFormatBufferSize];
        param->FormatValue(CurrentValue(mPlug, *param), false, formatted, sizeof formatted);
        initial = formatted;
    }

    if (IPopupMenu* popup = control->MakeParameterMenu())
    {
        NativeMenu items;
        int nextId = 1;
        BuildNativeMenu(items, nextId, popup);
        OpenMenu(std::move(items), MenuPurpose::ControlMenu, control, param, popup);
        return;
    }
    if (!mX->window)
    {
        return;
    }
    const IRECT& rect = control->GetRECT();
    const int left = std::clamp(rect.MidX() - kEntryLeftOfCentre, 0,
                                std::max(mWidth - TextEntryField::kWidth, 0));
    const int top = std::clamp(rect.MidY() - kEntryAboveCentre, 0,
                               std::max(mHeight - TextEntryField::kHeight, 0));
    mX->entryWindow = CreateChild(
        mX->display, mX->window, left, top, TextEntryField::kWidth, TextEntryField::kHeight,
        ExposureMask | KeyPressMask | ButtonPressMask | FocusChangeMask, false);
    if (!mX->entryWindow)
    {
        return;
    }
    mX->entry = std::make_unique<TextEntryField>(initial);
    XMapRaised(mX->display, mX->entryWindow);
    XSetInputFocus(mX->display, mX->entryWindow, RevertToParent, CurrentTime);
    // The focus event then arrives with this batch of events, before the next tick.
    XSync(mX->display, False);
    mEntryState = kEntryIdle;
    mEntryTextMode = textMode;
    mEdControl = control;
    mEdParam = param;
    mX->ShowEntry();
}

void IGraphicsX11::HostPath(std::string& path)
{
    path = DesktopServices::HostDirectory();
}

void IGraphicsX11::PluginPath(std::string& path)
{
    path = DesktopServices::PluginDirectory();
}

void IGraphicsX11::PromptForFile(std::string& path, int action, const char* directory)
{
    if (!WindowIsOpen())
    {
        return;
    }
    DesktopServices::ChooseFile(path, action == 1, directory ? directory : "");
}

bool IGraphicsX11::PromptForColor(IColor& color, const char* prompt)
{
    if (!WindowIsOpen())
    {
        return false;
    }
    return DesktopServices::ChooseColor(color.mR, color.mG, color.mB, prompt ? prompt : "");
}

bool IGraphicsX11::OpenURL(const char* url, const char* caption, const char* question,
                           const char* errorText)
{
    const std::string title = caption ? caption : "";
    if (question && *question && !DesktopServices::AskYesNo(title, question))
    {
        return false;
    }
    if (url && DesktopServices::OpenAddress(url))
    {
        return true;
    }
    if (errorText && *errorText)
    {
        DesktopServices::ShowMessage(title, errorText);
    }
    return false;
}

void* IGraphicsX11::OpenWindow(void* parentWindow)
{
    const auto parent = static_cast<Window>(reinterpret_cast<uintptr_t>(parentWindow));
    int x = 0;
    int y = 0;
    int width = mWidth;
    int height = mHeight;
    if (mX->window)
    {
        // Reopening keeps the place and size the window had.
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(mX->display, mX->window, &attributes))
        {
            x = attributes.x;
            y = attributes.y;
            width = attributes.width;
            height = attributes.height;
        }
        CloseWindow();
    }
    if (!parent)
    {
        return nullptr;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        return nullptr;
    }
    RegisterConnection(display);
    const Window window = CreateChild(display, parent, x, y, width, height,
                                      ExposureMask | ButtonPressMask | ButtonReleaseMask |
                                          ButtonMotionMask | KeyPressMask | StructureNotifyMask,
                                      false);
    XWindowAttributes attributes{};
    XSync(display, False);
    if (TakeXError(display) || !window || !XGetWindowAttributes(display, window, &attributes))
    {
        if (window)
        {
            XDestroyWindow(display, window);
            XSync(display, False);
        }
        UnregisterConnection(display);
        XCloseDisplay(display);
        return nullptr;
    }
    mX->display = display;
    mX->parent = parent;
    mX->window = window;
    mX->visual = attributes.visual;
    mX->depth = attributes.depth;
    mX->gc = XCreateGC(display, window, 0, nullptr);
    mX->exposed = IRECT();
    mX->clicks.Reset();
    mX->leftDown = false;
    mX->rightDown = false;
    XMapWindow(display, window);
    XSync(display, False);
    // Only works once the host's window is on screen; an error here is harmless.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    TakeXError(display);
    mTimerStarted = false;
    SetAllControlsDirty();
    return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
}

void IGraphicsX11::CloseWindow()
{
    if (!mX->window)
    {
        return;
    }
    CloseMenu();
    CloseTextEntry();
    Display* display = mX->display;
    XFreeGC(display, mX->gc);
    XDestroyWindow(display, mX->window);
    XSync(display, False);
    UnregisterConnection(display);
    XCloseDisplay(display);
    mX->display = nullptr;
    mX->window = 0;
    mX->parent = 0;
    mX->gc = nullptr;
    mPendingScreen = IRECT();
}

void* IGraphicsX11::GetWindow()
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(mX->window));
}

void IGraphicsX11::PromptForParameterMenu(IControl* control, IParameter* param, int itemsPerColumn)
{
    if (!control || !param || mX->entry || mX->menu)
    {
        return;
    }
    NativeMenu items;
    const int current = static_cast<int>(CurrentValue(mPlug, *param));
    for (int value = 0; value < param->ValueTextCount(); ++value)
    {
        NativeMenuItem item;
        item.mId = value + 1;
        item.mText = param->ValueText(value);
        item.mChecked = value == current;
        item.mColumnBreak = itemsPerColumn > 0 && value > 0 && value % itemsPerColumn == 0;
        items.push_back(std::move(item));
    }
    OpenMenu(std::move(items), MenuPurpose::ValueMenu, control, param, nullptr);
}

std::unique_ptr<MemoryBitmap> IGraphicsX11::LoadBitmapResource(int id, const char* fileName)
{
    return LoadPngResource(ModuleResources(), id, fileName);
}

void IGraphicsX11::Idle()
{
    IdleAt(MonotonicMs());
}

void IGraphicsX11::IdleAt(uint64_t nowMs)
{
    if (!mX->window)
    {
        return;
    }
    DispatchEvents();
    if (!mX->window)
    {
        return;
    }
    // The first call after opening starts the clock and draws at once.
    const bool tick = !mTimerStarted || nowMs < mLastTickMs ||
                      nowMs - mLastTickMs >= static_cast<uint64_t>(TimerPeriodMs());
    // What the plug-in side published reaches the controls, and the timer draws it with no lock
    // held. Between ticks a busy plug-in lock is not waited for; at a tick it is, for the copy
    // only, so everything published before a tick shows at that tick.
    PullFromPlug(tick);
    if (tick)
    {
        mTimerStarted = true;
        mLastTickMs = nowMs;
        TimerTick();
    }
    if (!mX->exposed.Empty())
    {
        IRECT area = mX->exposed;
        mX->exposed = IRECT();
        if (!(mX->entry && mEntryState == kEntryFocused))
        {
            // Controls already waiting for a redraw join in, so none is cleaned undrawn.
            IsDirty(area);
            Draw(area);
        }
        mPendingScreen = mPendingScreen.Union(area);
    }
    CopyPendingToWindow();
    XFlush(mX->display);
}

bool IGraphicsX11::TextEntryOpen() const
{
    return mX->entry != nullptr;
}

const TextEntryField* IGraphicsX11::Entry() const
{
    return mX->entry.get();
}

bool IGraphicsX11::MenuOpen() const
{
    return mX->menu != nullptr;
}

int IGraphicsX11::OpenWindowCount()
{
    std::lock_guard<std::recursive_mutex> lock(gRegistryMutex);
    return gOpenWindows;
}

void IGraphicsX11::TimerTick()
{
    if (mX->entry)
    {
        switch (mEntryState)
        {
        case kEntryIdle:
            break;
        case kEntryRefresh:
        {
            if (mEdParam && !mEntryTextMode)
            {
                char formatted[IParameter::kFormatBufferSize];
                mEdParam->FormatValue(CurrentValue(mPlug, *mEdParam), false, formatted,
                                      sizeof formatted);
                if (mX->entry->Text() != formatted)
                {
                    mX->entry->SetText(formatted);
                    mX->ShowEntry();
                }
            }
            mEntryState = kEntryIdle;
            return;
        }
        case kEntryCommit:
            CommitTextEntry();
            CloseTextEntry();
            return;
        case kEntryCancel:
            CloseTextEntry();
            return;
        case kEntryFocused:
            // The field has the keyboard focus: the editor waits for it.
            return;
        }
    }
    IRECT dirty;
    if (IsDirty(dirty))
    {
        Draw(dirty);
    }
    if (mX->entry)
    {
        mEntryState = kEntryRefresh;
    }
}

void IGraphicsX11::DispatchEvents()
{
    // The round trip makes every event the server has for us so far visible to XPending.
    XSync(mX->display, False);
    while (mX->display && XPending(mX->display))
    {
        XEvent event;
        XNextEvent(mX->display, &event);
        const Window target = event.xany.window;
        if (mX->menuWindow && target == mX->menuWindow)
        {
            mX->HandleMenuEvent(*this, event);
        }
        else if (mX->entryWindow && target == mX->entryWindow)
        {
            mX->HandleEntryEvent(*this, event);
        }
        else if (target == mX->window)
        {
            mX->HandleWindowEvent(*this, event);
        }
    }
    if (mX->display)
    {
        TakeXError(mX->display);
    }
}

void IGraphicsX11::CopyPendingToWindow()
{
    if (mX->window && mDrawBitmap && !mPendingScreen.Empty())
    {
        PutBitmap(mX->display, mX->window, mX->gc, mX->visual, mX->depth, *mDrawBitmap,
                  mPendingScreen);
    }
    mPendingScreen = IRECT();
}

void IGraphicsX11::CommitTextEntry()
{
    const std::string text = mX->entry->Text().substr(0, TextEntryField::kMaxLength);
    if (mEntryTextMode)
    {
        if (auto* textControl = dynamic_cast<ITextControl*>(mEdControl))
        {
            textControl->SetTextFromPlug(text.c_str());
        }
        return;
    }
    if (!mEdControl || !mEdParam)
    {
        return;
    }
    double value = 0.0;
    if (mEdParam->ValueTextCount() > 0)
    {
        if (!mEdParam->ValueFromText(text.c_str(), value))
        {
            value = 0.0;
        }
    }
    else
    {
        value = LeadingNumber(text);
    }
    mEdControl->SetValueFromUserInput(mEdParam->Normalize(value));
}

void IGraphicsX11::CloseTextEntry()
{
    if (mX->entryWindow && mX->display)
    {
        XDestroyWindow(mX->display, mX->entryWindow);
        XSetInputFocus(mX->display, mX->window, RevertToParent, CurrentTime);
    }
    mX->entryWindow = 0;
    mX->entry.reset();
    mEdControl = nullptr;
    mEdParam = nullptr;
    mEntryState = kEntryIdle;
    mEntryTextMode = false;
}

void IGraphicsX11::OpenMenu(NativeMenu items, MenuPurpose purpose, IControl* control,
                            IParameter* param, IPopupMenu* popup)
{
    if (!mX->window || items.empty())
    {
        if (popup)
        {
            control->FreeMenu(popup);
        }
        return;
    }
    auto view = std::make_unique<PopupMenuView>(std::move(items));
    Display* display = mX->display;
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    Window unusedRoot = 0;
    Window unusedChild = 0;
    int rootX = 0;
    int rootY = 0;
    int winX = 0;
    int winY = 0;
    unsigned buttons = 0;
    XQueryPointer(display, root, &unusedRoot, &unusedChild, &rootX, &rootY, &winX, &winY, &buttons);
    // Keep the menu on the screen.
    const int x = std::clamp(rootX, 0, std::max(DisplayWidth(display, screen) - view->Width(), 0));
    const int y =
        std::clamp(rootY, 0, std::max(DisplayHeight(display, screen) - view->Height(), 0));
    mX->menuWindow = CreateChild(display, root, x, y, view->Width(), view->Height(),
                                 ExposureMask | ButtonPressMask | ButtonReleaseMask |
                                     PointerMotionMask | KeyPressMask,
                                 true);
    if (!mX->menuWindow)
    {
        if (popup)
        {
            control->FreeMenu(popup);
        }
        return;
    }
    mX->menuDepth = DefaultDepth(display, screen);
    mX->menuVisual = DefaultVisual(display, screen);
    mX->menu = std::move(view);
    mX->menuPurpose = purpose;
    mX->menuControl = control;
    mX->menuParam = param;
    mX->popup = popup;
    XMapRaised(display, mX->menuWindow);
    // Clicks anywhere come to the menu, so one outside it can dismiss it.
    XGrabPointer(display, mX->menuWindow, False,
                 ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                 GrabModeAsync, None, None, CurrentTime);
    XGrabKeyboard(display, mX->menuWindow, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XSync(display, False);
    mX->ShowMenu();
}

void IGraphicsX11::ChooseMenuItem(int viewIndex)
{
    const int id = mX->menu->Item(viewIndex).mId;
    IControl* control = mX->menuControl;
    IParameter* param = mX->menuParam;
    // The control's change takes the plug-in lock itself.
    if (mX->menuPurpose == MenuPurpose::ControlMenu)
    {
        control->SetValueFromMenuIndex(id - 1);
    }
    else if (param)
    {
        double value = 0.0;
        if (param->ValueFromText(param->ValueText(id - 1), value))
        {
            control->SetValueFromUserInput(param->Normalize(value));
        }
    }
    // Closing also ends the edit gesture of the press that opened the menu, after the change.
    CloseMenu();
}

void IGraphicsX11::CloseMenu()
{
    if (!mX->menu)
    {
        return;
    }
    if (mX->popup && mX->menuControl)
    {
        mX->menuControl->FreeMenu(mX->popup);
    }
    mX->popup = nullptr;
    if (mX->display && mX->menuWindow)
    {
        XUngrabKeyboard(mX->display, CurrentTime);
        XUngrabPointer(mX->display, CurrentTime);
        XDestroyWindow(mX->display, mX->menuWindow);
    }
    mX->menuWindow = 0;
    mX->menu.reset();
    mX->menuControl = nullptr;
    mX->menuParam = nullptr;
    mX->FinishPendingPresses(*this);
}
