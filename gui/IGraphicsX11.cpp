/*
 * Places the IGraphicsLice drawing surface in an X11 child window inside the host's window, with
 * its own display connection opened by OpenWindow. The host's idle calls drive everything.
 * DispatchEvents routes each event by window to the editor, the text-entry field or the popup
 * menu, after converting editor-window events to editor coordinates. The timer then ticks, exposed
 * areas are redrawn, and the pending part of the drawing bitmap is copied to the window. The text
 * entry and the menu are sessions held in X11Window; the prompts refuse to open one while either
 * is open. The scale can come from the screen's DPI and is resolved lazily, before the first size
 * query or when the window opens.
 */
#include "gui/IGraphicsX11.h"

#include "draw/MemoryBitmap.h"
#include "gui/DesktopServices.h"
#include "gui/DoubleClickDetector.h"
#include "gui/EmbeddedResources.h"
#include "gui/IPopupMenu.h"
#include "gui/ITextControl.h"
#include "gui/PopupMenuSession.h"
#include "gui/TextEntrySession.h"
#include "gui/X11Blit.h"
#include "gui/X11ErrorRegistry.h"
#include "plugin/IParameter.h"
#include "plugin/IPlugBase.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace
{
// Keys the controls understand: space, the arrows, digits and letters.
constexpr int kKeySpace = 0;
// The arrows take key numbers 1 to 4, the digits 5 to 14 and the letters from 15.
constexpr int kKeyUp = 1;
constexpr int kKeyDown = 2;
constexpr int kKeyLeft = 3;
constexpr int kKeyRight = 4;
constexpr int kKeyDigit0 = 5;
constexpr int kKeyLetterA = 15;
// The longest initial text, in characters, given to a text prompt; longer control text is cut.
constexpr size_t kMaxPromptText = 999;

// X reports the mouse wheel as buttons 4 (up) and 5 (down).
constexpr unsigned kWheelUp = 4;
constexpr unsigned kWheelDown = 5;

// The steady clock keeps the timer unaffected by changes to the system clock.
uint64_t MonotonicMs()
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// The parameter's current value, read under the plug-in lock (held for the read only).
double CurrentValue(IPlugBase* plug, const IParameter& param)
{
    // Without a plug-in, an empty lock is made and the value is read without locking.
    auto lock = plug ? std::unique_lock<std::recursive_mutex>(plug->Mutex())
                     : std::unique_lock<std::recursive_mutex>();
    return param.Value();
}

// X gives the button state from just before the event, so the button being pressed is added and
// the one being released is removed. For example, a release of Button1 with Button1Mask set yields
// mLeft false.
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
    if (sym == XK_Escape)
    {
        return IGraphics::kKeyEscape;
    }
    return -1;
}

// The key the typed-value field and the menus act on.
EditKey ToEditKey(KeySym sym)
{
    switch (sym)
    {
    case XK_Return:
    case XK_KP_Enter:
        return EditKey::Return;
    case XK_Escape:
        return EditKey::Escape;
    case XK_Up:
        return EditKey::Up;
    case XK_Down:
        return EditKey::Down;
    case XK_Left:
        return EditKey::Left;
    case XK_Right:
        return EditKey::Right;
    case XK_Home:
        return EditKey::Home;
    case XK_End:
        return EditKey::End;
    case XK_BackSpace:
        return EditKey::Backspace;
    case XK_Delete:
        return EditKey::Delete;
    default:
        return EditKey::Other;
    }
}

// Window pixels to editor coordinates, in place, for the events the editor window handles. An
// exposed area grows to whole editor pixels.
void ToEditorCoordinates(XEvent& event, int percent)
{
    if (percent == EditorScale::kDefault)
    {
        return;
    }
    auto editor = [percent](int& value) { value = EditorScale::Unscaled(value, percent); };
    switch (event.type)
    {
    case Expose:
    {
        const int right = event.xexpose.x + event.xexpose.width;
        const int bottom = event.xexpose.y + event.xexpose.height;
        editor(event.xexpose.x);
        editor(event.xexpose.y);
        // The editor pixels of the first and the last window pixel, both included.
        event.xexpose.width = EditorScale::Unscaled(right - 1, percent) + 1 - event.xexpose.x;
        event.xexpose.height = EditorScale::Unscaled(bottom - 1, percent) + 1 - event.xexpose.y;
        break;
    }
    case ButtonPress:
    case ButtonRelease:
        editor(event.xbutton.x);
        editor(event.xbutton.y);
        break;
    case MotionNotify:
        editor(event.xmotion.x);
        editor(event.xmotion.y);
        break;
    case KeyPress:
        editor(event.xkey.x);
        editor(event.xkey.y);
        break;
    default:
        break;
    }
}

// Dots per inch of the default screen: the desktop's font resolution (Xft.dpi) when it sets
// one, else the screen's size in pixels over its size in millimetres; 0 without a display.
double ScreenDotsPerInch()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        return 0.0;
    }
    double dpi = 0.0;
    if (const char* resources = XResourceManagerString(display))
    {
        if (const char* entry = std::strstr(resources, "Xft.dpi:"))
        {
            dpi = std::strtod(entry + std::strlen("Xft.dpi:"), nullptr);
        }
    }
    const int screen = DefaultScreen(display);
    if (!(dpi > 0.0) && DisplayWidthMM(display, screen) > 0)
    {
        dpi = DisplayWidth(display, screen) * 25.4 / DisplayWidthMM(display, screen);
    }
    XCloseDisplay(display);
    return dpi;
}

// A None background stops the server from clearing the window before each expose. Sizes are kept
// at least 1 because X rejects zero dimensions. Override-redirect windows, used for menus, bypass
// the window manager and ask for save-under.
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
    // The union, in editor coordinates, of the areas exposed since the last idle pass.
    IRECT exposed;
    DoubleClickDetector clicks;
    // Presses handed to the graphics whose release is still due.
    bool leftDown = false;
    bool rightDown = false;

    // 0 while no text entry is open; it is always a child of the editor window.
    Window entryWindow = 0;
    std::unique_ptr<TextEntrySession> entry;

    // The menu window is a child of the root window, so it uses the screen's default depth and
    // visual rather than the editor's.
    Window menuWindow = 0;
    int menuDepth = 0;
    Visual* menuVisual = nullptr;
    std::unique_ptr<PopupMenuSession> menu;

    // Each call renders the session's whole bitmap and puts all of it on the entry window.
    void ShowEntry()
    {
        if (entry && entryWindow)
        {
            const MemoryBitmap& bitmap = entry->Render();
            X11Blit::PutBitmap(display, entryWindow, gc, visual, depth, bitmap,
                               IRECT(0, 0, bitmap.Width(), bitmap.Height()));
        }
    }

    void ShowMenu()
    {
        if (menu && menuWindow)
        {
            const MemoryBitmap& bitmap = menu->View().Render();
            X11Blit::PutBitmap(display, menuWindow, gc, menuVisual, menuDepth, bitmap,
                               IRECT(0, 0, bitmap.Width(), bitmap.Height()));
        }
    }

    void HandleWindowEvent(IGraphicsX11& g, XEvent& event);
    void HandleButtonPress(IGraphicsX11& g, const XButtonEvent& button);
    void HandleButtonRelease(IGraphicsX11& g, const XButtonEvent& button);
    void FinishPendingPresses(IGraphicsX11& g);
    void HandleEntryEvent(XEvent& event);
    void HandleMenuEvent(IGraphicsX11& g, XEvent& event);
};

// While the entry field waits on the editor, drags, key presses and wheel turns do not reach the
// controls. Expose only records the area, and IdleAt draws it.
void IGraphicsX11::X11Window::HandleWindowEvent(IGraphicsX11& g, XEvent& event)
{
    const bool entryHasFocus = entry && entry->EditorWaits();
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
        {}
        if ((leftDown || rightDown) && !entryHasFocus)
        {
            g.OnMouseDrag(event.xmotion.x, event.xmotion.y, MouseMod(event.xmotion.state, 0, 0));
        }
        break;
    }
    case KeyPress:
    {
        // Index 0 gives the unshifted symbol, so letters arrive in lower case here.
        const int key = ControlKey(XLookupKeysym(&event.xkey, 0));
        if (key >= 0 && !entryHasFocus)
        {
            g.OnKeyDown(event.xkey.x, event.xkey.y, key);
        }
        break;
    }
    // StructureNotifyMask on the editor window delivers this event.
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

// Buttons other than 1 and 3 are dropped. An open entry session's PressInEditor decides whether
// the press goes on to the controls. Focus is taken so that later key presses reach the editor
// window.
void IGraphicsX11::X11Window::HandleButtonPress(IGraphicsX11& g, const XButtonEvent& button)
{
    if (button.button == kWheelUp || button.button == kWheelDown)
    {
        if (!(entry && entry->EditorWaits()))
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
    if (entry && !entry->PressInEditor(button.button == Button3))
    {
        return;
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    const IMouseMod mod = MouseMod(button.state, button.button, 0);
    const bool isDouble =
        button.button == Button1 && clicks.Press(static_cast<int>(button.button), button.x,
                                                 button.y, static_cast<uint32_t>(button.time));
    // Any right press resets the detector, so left, right, left never counts as a double click.
    if (button.button != Button1)
    {
        clicks.Reset();
    }
    if (isDouble)
    {
        // A release is owed only if the graphics accepted the double click.
        leftDown = g.OnMouseDblClick(button.x, button.y, mod);
        return;
    }
    (button.button == Button1 ? leftDown : rightDown) = true;
    g.OnMouseDown(button.x, button.y, mod);
}

void IGraphicsX11::X11Window::HandleButtonRelease(IGraphicsX11& g, const XButtonEvent& button)
{
    // A release is passed on only for a press that was passed on, and the flag clears before the
    // call.
    bool& down = button.button == Button1 ? leftDown : rightDown;
    if ((button.button != Button1 && button.button != Button3) || !down)
    {
        return;
    }
    down = false;
    g.OnMouseUp(button.x, button.y, MouseMod(button.state, 0, button.button));
}

// When both buttons are down, left is reported, and the release uses the last known mouse
// position.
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

void IGraphicsX11::X11Window::HandleEntryEvent(XEvent& event)
{
    switch (event.type)
    {
    case Expose:
        ShowEntry();
        break;
    // Focus that merely follows the pointer does not count.
    case FocusIn:
        if (event.xfocus.detail != NotifyPointer)
        {
            entry->FocusGained();
        }
        break;
    case FocusOut:
        if (event.xfocus.detail != NotifyPointer)
        {
            entry->FocusLost();
        }
        break;
    case ButtonPress:
        if (event.xbutton.button == Button3)
        {
            entry->RightClickInField();
        }
        else if (event.xbutton.button == Button1)
        {
            entry->LeftClickInField(event.xbutton.x);
            XSetInputFocus(display, entryWindow, RevertToParent, CurrentTime);
            ShowEntry();
        }
        break;
    case KeyPress:
    {
        // One byte is kept back so that the buffer stays zero-terminated; length tells the session
        // how many characters were typed.
        char chars[16] = {};
        KeySym sym = NoSymbol;
        const int length = XLookupString(&event.xkey, chars, sizeof chars - 1, &sym, nullptr);
        entry->Key(ToEditKey(sym), chars, length);
        ShowEntry();
        break;
    }
    default:
        break;
    }
}

// Expose and unhandled event types return without a decision. After Close or Choose, the session
// no longer exists.
void IGraphicsX11::X11Window::HandleMenuEvent(IGraphicsX11& g, XEvent& event)
{
    PopupMenuSession::Decision decision;
    switch (event.type)
    {
    case Expose:
        ShowMenu();
        return;
    case MotionNotify:
        decision = menu->PointerMoved(event.xmotion.x, event.xmotion.y);
        break;
    case ButtonPress:
        decision = menu->Press(event.xbutton.x, event.xbutton.y);
        break;
    case ButtonRelease:
        decision = menu->Release(event.xbutton.x, event.xbutton.y);
        break;
    case KeyPress:
        decision = menu->Key(ToEditKey(XLookupKeysym(&event.xkey, 0)));
        break;
    default:
        return;
    }
    switch (decision.action)
    {
    case PopupMenuSession::Decision::Action::Ignore:
        break;
    case PopupMenuSession::Decision::Action::Redraw:
        ShowMenu();
        break;
    case PopupMenuSession::Decision::Action::Close:
        g.CloseMenu();
        break;
    case PopupMenuSession::Decision::Action::Choose:
        g.ChooseMenuItem(decision.item);
        break;
    }
}

IGraphicsX11::IGraphicsX11(IPlugBase* plug, int width, int height, int frameRate)
    : IGraphicsLice(plug, width, height, frameRate), mX(std::make_unique<X11Window>())
{}

// The window goes first: closing the menu can call FreeMenu on a control, so the controls must
// still exist.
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
    return AppendPopupMenu(menu, nextId, popup);
}

// The old scaled size is read before the base resize so that FitWindowToScale can grow the host's
// windows by the difference. Both sessions close first because they are placed in the old size.
void IGraphicsX11::Resize(int width, int height)
{
    const int oldWidth = ScaledWidth();
    const int oldHeight = ScaledHeight();
    CloseMenu();
    CloseTextEntry();
    IGraphicsLice::Resize(width, height);
    FitWindowToScale(oldWidth, oldHeight);
}

bool IGraphicsX11::WindowIsOpen() const
{
    return mX->window != 0;
}

// It needs a control, and a parameter unless in text mode. A menu takes precedence over the text
// field: in parameter mode with a delegate, the control menu is used; otherwise the control's own
// parameter menu is used, if it makes one. Only without a menu does the typed field open.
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

    IPopupMenu* popup = !textMode && MenuDelegate() != nullptr ? MakeControlMenu(*control)
                                                               : control->MakeParameterMenu();
    if (popup != nullptr)
    {
        NativeMenu items;
        // Menu item ids start at 1.
        int nextId = 1;
        BuildNativeMenu(items, nextId, popup);
        OpenMenu(std::move(items), PopupMenuSession::Purpose::ControlMenu, control, param, popup);
        return;
    }
    OpenTextEntry(control, param, textMode, initial);
}

void IGraphicsX11::PromptForTypedValue(IControl* control, IParameter* param)
{
    if (!control || !param || mX->entry || mX->menu)
    {
        return;
    }
    char formatted[IParameter::kFormatBufferSize];
    param->FormatValue(CurrentValue(mPlug, *param), false, formatted, sizeof formatted);
    OpenTextEntry(control, param, false, formatted);
}

void IGraphicsX11::OpenTextEntry(IControl* control, IParameter* param, bool textMode,
                                 const std::string& initial)
{
    if (!mX->window)
    {
        return;
    }
    // The place is computed in editor coordinates, and its corner is converted to window pixels.
    const IRECT place = TextEntrySession::Placement(control->GetRECT(), mWidth, mHeight);
    mX->entryWindow =
        CreateChild(mX->display, mX->window, Px(place.mLeft), Px(place.mTop), place.W(), place.H(),
                    ExposureMask | KeyPressMask | ButtonPressMask | FocusChangeMask, false);
    if (!mX->entryWindow)
    {
        return;
    }
    mX->entry = std::make_unique<TextEntrySession>(initial, textMode);
    XMapRaised(mX->display, mX->entryWindow);
    XSetInputFocus(mX->display, mX->entryWindow, RevertToParent, CurrentTime);
    // The focus event then arrives with this batch of events, before the next tick.
    XSync(mX->display, False);
    // The control and parameter are recorded only once the field exists, so CommitTextEntry and
    // TimerTick see them only while an entry is open.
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
    // If the user declines the question, nothing opens and the result is false. An open that fails
    // shows the error text when one is given.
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

// The window handle travels as an X window id cast to a pointer, in both directions. A parent of 0
// still closes an existing window before returning null.
void* IGraphicsX11::OpenWindow(void* parentWindow)
{
    const auto parent = static_cast<Window>(reinterpret_cast<uintptr_t>(parentWindow));
    ResolveScale();
    int x = 0;
    int y = 0;
    int width = ScaledWidth();
    int height = ScaledHeight();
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
    // Registering the display lets the X errors caused by the calls below be collected, and the
    // XSync makes them arrive before TakeError is asked.
    X11ErrorRegistry::Register(display);
    const Window window = CreateChild(display, parent, x, y, width, height,
                                      ExposureMask | ButtonPressMask | ButtonReleaseMask |
                                          ButtonMotionMask | KeyPressMask | StructureNotifyMask,
                                      false);
    XWindowAttributes attributes{};
    XSync(display, False);
    if (X11ErrorRegistry::TakeError(display) || !window ||
        !XGetWindowAttributes(display, window, &attributes))
    {
        // Everything made so far is torn down, so a failed open leaves no display connection
        // registered.
        if (window)
        {
            XDestroyWindow(display, window);
            XSync(display, False);
        }
        X11ErrorRegistry::Unregister(display);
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
    X11ErrorRegistry::TakeError(display);
    // Clearing the flag makes the next idle pass tick and draw at once, and every control is
    // marked for that first full draw.
    mTimerStarted = false;
    SetAllControlsDirty();
    return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
}

// The menu and the entry field close first because they use the display connection; the registry
// entry goes before the connection closes. The pending screen area is dropped because there is no
// longer a window to copy it to.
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
    X11ErrorRegistry::Unregister(display);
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
    // The parameter's value, truncated to an integer, marks the current item in the value menu.
    const int current = static_cast<int>(CurrentValue(mPlug, *param));
    OpenMenu(ParameterValueMenu(*param, current, itemsPerColumn),
             PopupMenuSession::Purpose::ValueMenu, control, param, nullptr);
}

std::unique_ptr<MemoryBitmap> IGraphicsX11::LoadBitmapResource(int id, const char* fileName)
{
    return LoadPngResource(ModuleResources(), id, fileName);
}

void IGraphicsX11::Idle()
{
    IdleAt(MonotonicMs());
}

// Taking the time as a parameter lets the caller supply the clock. The second window check is
// needed because a DestroyNotify handled during dispatch can close the window. A time earlier than
// the last tick also forces a tick. For example, with a 33 ms period and the last tick at 1000, a
// call at 1030 does not tick and a call at 1033 does.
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
    // The delegate's timer runs first, so a status it shows is pulled at this tick.
    IEditorMenuDelegate* delegate = MenuDelegate();
    if (tick && delegate != nullptr)
    {
        delegate->OnTimer(nowMs);
    }
    PullFromPlug(tick);
    if (tick)
    {
        mTimerStarted = true;
        mLastTickMs = nowMs;
        TimerTick();
    }
    // Exposed areas are drawn here even between ticks. While the entry field waits on the editor
    // they are not redrawn, but they are still copied to the window.
    if (!mX->exposed.Empty())
    {
        IRECT area = mX->exposed;
        mX->exposed = IRECT();
        if (!(mX->entry && mX->entry->EditorWaits()))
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

TextEntrySession::State IGraphicsX11::EntryState() const
{
    return mX->entry ? mX->entry->GetState() : TextEntrySession::State::Idle;
}

const TextEntryField* IGraphicsX11::Entry() const
{
    return mX->entry ? &mX->entry->Field() : nullptr;
}

bool IGraphicsX11::MenuOpen() const
{
    return mX->menu != nullptr;
}

const PopupMenuView* IGraphicsX11::Menu() const
{
    return mX->menu ? &mX->menu->View() : nullptr;
}

int IGraphicsX11::OpenWindowCount()
{
    return X11ErrorRegistry::Count();
}

// When an entry is open, only the Draw action goes on to draw dirty controls; every other action
// returns without drawing them. Commit runs before close because closing discards the session,
// mEdControl and mEdParam.
void IGraphicsX11::TimerTick()
{
    if (mX->entry)
    {
        switch (mX->entry->Tick())
        {
        case TextEntrySession::TickAction::Draw:
            break;
        case TextEntrySession::TickAction::ShowValue:
            if (mEdParam)
            {
                char formatted[IParameter::kFormatBufferSize];
                mEdParam->FormatValue(CurrentValue(mPlug, *mEdParam), false, formatted,
                                      sizeof formatted);
                if (mX->entry->ShowValue(formatted))
                {
                    mX->ShowEntry();
                }
            }
            return;
        case TextEntrySession::TickAction::Commit:
            CommitTextEntry();
            CloseTextEntry();
            return;
        case TextEntrySession::TickAction::Cancel:
            CloseTextEntry();
            return;
        case TextEntrySession::TickAction::Wait:
            return;
        }
    }
    IRECT dirty;
    if (IsDirty(dirty))
    {
        Draw(dirty);
    }
}

// Events for any other window are dropped. The loop checks the display on each pass because a
// handler can close the window, which clears mX->display.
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
            mX->HandleEntryEvent(event);
        }
        else if (target == mX->window)
        {
            ToEditorCoordinates(event, mScale);
            mX->HandleWindowEvent(*this, event);
        }
    }
    if (mX->display)
    {
        X11ErrorRegistry::TakeError(mX->display);
    }
}

void IGraphicsX11::CopyPendingToWindow()
{
    if (mX->window && mDrawBitmap && !mPendingScreen.Empty())
    {
        // The pending area is in editor coordinates and is scaled to bitmap pixels for the copy.
        // It is cleared whether or not anything was copied.
        const PixelRect area = Px(mPendingScreen);
        X11Blit::PutBitmap(mX->display, mX->window, mX->gc, mX->visual, mX->depth, *mDrawBitmap,
                           IRECT(area.left, area.top, area.right, area.bottom));
    }
    mPendingScreen = IRECT();
}

// In text mode, the text goes to the control only if it is a text control. Otherwise the typed
// text is parsed to a value, normalised and applied as user input.
void IGraphicsX11::CommitTextEntry()
{
    const std::string text = mX->entry->Field().Text();
    if (mX->entry->TextMode())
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
    mEdControl->SetValueFromUserInput(
        mEdParam->Normalize(TextEntrySession::TypedValue(*mEdParam, text)));
}

// Focus returns to the editor window so that key presses reach the controls again.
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
}

void IGraphicsX11::OpenMenu(NativeMenu items, PopupMenuSession::Purpose purpose, IControl* control,
                            IParameter* param, IPopupMenu* popup)
{
    // On each early return the popup is freed here, because no session will exist to free it.
    if (!mX->window || items.empty())
    {
        if (popup)
        {
            control->FreeMenu(popup);
        }
        return;
    }
    auto menu =
        std::make_unique<PopupMenuSession>(std::move(items), purpose, control, param, popup);
    const PopupMenuView& view = menu->View();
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
    // The menu opens at the pointer's position on the root window, and Placement fits it on the
    // screen.
    XQueryPointer(display, root, &unusedRoot, &unusedChild, &rootX, &rootY, &winX, &winY, &buttons);
    const IRECT place =
        PopupMenuSession::Placement(rootX, rootY, view.Width(), view.Height(),
                                    DisplayWidth(display, screen), DisplayHeight(display, screen));
    mX->menuWindow = CreateChild(display, root, place.mLeft, place.mTop, place.W(), place.H(),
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
    mX->menu = std::move(menu);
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
    // The choice, control and parameter are read first because CloseMenu destroys the session.
    const PopupMenuSession::Choice choice = mX->menu->Meaning(viewIndex);
    IControl* control = mX->menu->Control();
    IParameter* param = mX->menu->Param();
    using Kind = PopupMenuSession::Choice::Kind;
    // The control's change takes the plug-in lock itself.
    if (choice.kind == Kind::MenuIndex)
    {
        control->SetValueFromMenuIndex(choice.value);
    }
    else if (choice.kind == Kind::ParameterValue && param)
    {
        double value = 0.0;
        if (param->ValueFromText(param->ValueText(choice.value), value))
        {
            control->SetValueFromUserInput(param->Normalize(value));
        }
    }
    // Closing also ends the edit gesture of the press that opened the menu, after the change.
    CloseMenu();
    // These follow-ups run after closing: a typed-value prompt refuses to open while a menu is
    // still open, and a scale change resizes the window.
    if (choice.kind == Kind::TypeValue)
    {
        PromptForTypedValue(control, param);
    }
    else if (IEditorMenuDelegate* delegate = MenuDelegate();
             choice.kind == Kind::DelegateItem && delegate != nullptr)
    {
        delegate->MenuItemChosen(*control, choice.value);
    }
    else if (choice.kind == Kind::EditorScale && choice.value != 0)
    {
        SetScale(choice.value);
        if (mPlug)
        {
            mPlug->EditorScaleChosen(choice.value);
        }
    }
}

// The popup goes back to the control that made it, if there is one, and is deleted otherwise. The
// grabs are released before the window goes. FinishPendingPresses runs last, so the release of the
// opening press arrives after any chosen change.
void IGraphicsX11::CloseMenu()
{
    if (!mX->menu)
    {
        return;
    }
    IPopupMenu* popup = mX->menu->Popup();
    IControl* control = mX->menu->Control();
    if (popup && control)
    {
        control->FreeMenu(popup);
    }
    else
    {
        delete popup;
    }
    if (mX->display && mX->menuWindow)
    {
        XUngrabKeyboard(mX->display, CurrentTime);
        XUngrabPointer(mX->display, CurrentTime);
        XDestroyWindow(mX->display, mX->menuWindow);
    }
    mX->menuWindow = 0;
    mX->menu.reset();
    mX->FinishPendingPresses(*this);
}

void IGraphicsX11::SetInitialScale(int percent)
{
    // A percent of 0 defers the choice to the screen's DPI, which ResolveScale applies later.
    mScaleFromScreen = percent == 0;
    IGraphicsLice::SetScale(percent);
}

void IGraphicsX11::ResolveScale()
{
    // The flag clears before the scale is set, so the DPI lookup happens at most once per setting.
    if (mScaleFromScreen)
    {
        mScaleFromScreen = false;
        IGraphicsLice::SetScale(EditorScale::FromDpi(ScreenDotsPerInch()));
    }
}

int IGraphicsX11::WindowWidth()
{
    ResolveScale();
    return ScaledWidth();
}

int IGraphicsX11::WindowHeight()
{
    ResolveScale();
    return ScaledHeight();
}

// A pending DPI scale is resolved first so that it cannot replace this explicit choice later. The
// entry field closes because it was placed in the old pixels. When the scaled size does not
// change, for example because the percent was ignored, neither the windows nor the plug-in are
// touched.
void IGraphicsX11::SetScale(int percent)
{
    ResolveScale();
    const int oldWidth = ScaledWidth();
    const int oldHeight = ScaledHeight();
    CloseTextEntry();
    IGraphicsLice::SetScale(percent);
    if (ScaledWidth() == oldWidth && ScaledHeight() == oldHeight)
    {
        return;
    }
    FitWindowToScale(oldWidth, oldHeight);
    if (mPlug)
    {
        mPlug->GraphicsResized();
    }
}

// The difference is applied to up to two ancestor windows, stopping at the root. For example,
// going from 400 to 600 pixels wide gives dw 200, so a 500-pixel parent becomes 700. The whole
// editor is then marked exposed so that it is redrawn and copied at the new size.
void IGraphicsX11::FitWindowToScale(int oldWidth, int oldHeight)
{
    if (!mX->window)
    {
        return;
    }
    const int dw = ScaledWidth() - oldWidth;
    const int dh = ScaledHeight() - oldHeight;
    XResizeWindow(mX->display, mX->window, static_cast<unsigned>(ScaledWidth()),
                  static_cast<unsigned>(ScaledHeight()));
    // A host that does not resize its window on request still shows the whole editor: its
    // window (and a parent that is not a top level) grows with ours.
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
    mX->exposed = mX->exposed.Union(IRECT(0, 0, mWidth, mHeight));
}

// Without a control, the menu holds only the editor sizes.
void IGraphicsX11::OpenEditorMenu(IControl* control)
{
    if (mX->entry || mX->menu)
    {
        return;
    }
    NativeMenu items = EditorSizeMenu(mScale);
    // The menu delegate's items for the spot (e.g. reloading the MIDI map) follow the sizes;
    // their ids come after the sizes' and their tags route them to the delegate.
    IPopupMenu* popup = control != nullptr ? MakeControlMenu(*control) : nullptr;
    if (popup != nullptr)
    {
        NativeMenuItem separator;
        separator.mSeparator = true;
        items.push_back(separator);
        int nextId = static_cast<int>(EditorScale::kChoices.size()) + 1;
        BuildNativeMenu(items, nextId, popup);
    }
    OpenMenu(std::move(items), PopupMenuSession::Purpose::EditorMenu, control, nullptr, popup);
}
