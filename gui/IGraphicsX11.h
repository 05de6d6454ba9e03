// The editor window on X11: a child of the host's window, on a Display connection of its own.
// The host's editor tick (Idle) drains the window's events into the mouse and key entry points
// and runs the redraw timer at the graphics' frame rate; there is no event thread. Also the
// typed-value field and the menu for enumerations (both drawn by us), the desktop dialogs, the
// module's paths and its embedded images.
//
// Threading: every call comes from the host's GUI thread. No X11 call, event dispatch, dirty
// scan or drawing holds the plug-in lock: each idle pulls what the plug-in side published
// (IGraphics::PullFromPlug, a try_lock held for a copy), and a control takes the lock only to
// change its parameter or to read a parameter's value for a prompt or menu.
#pragma once

#include "gui/IGraphicsLice.h"

#include <cstdint>
#include <memory>
#include <string>

class IPopupMenu;
class TextEntryField;

class IGraphicsX11 : public IGraphicsLice
{
  public:
    // The typed-value field's state, as the timer sees it.
    enum TextEntryState : int32_t
    {
        kEntryIdle = 0,    // open, without the keyboard focus
        kEntryFocused = 1, // has the keyboard focus: the editor waits
        kEntryRefresh = 2, // show the parameter's current value at the next tick
        kEntryCancel = 3,  // close at the next tick
        kEntryCommit = 4,  // take the typed value at the next tick
    };
    // Placement of the field relative to the control's centre.
    static constexpr int kEntryLeftOfCentre = 18;
    static constexpr int kEntryAboveCentre = 8;

    IGraphicsX11(IPlugBase* plug, int width, int height, int frameRate = 0);
    ~IGraphicsX11() override;

    bool DrawScreen(const IRECT& rect) override;
    bool BuildNativeMenu(NativeMenu& menu, int& nextId, IPopupMenu* popup) override;
    void Resize(int width, int height) override;
    bool WindowIsOpen() const override;
    void PromptForParameter(IControl* control, IParameter* param, bool textMode = false) override;
    void HostPath(std::string& path) override;
    void PluginPath(std::string& path) override;
    void PromptForFile(std::string& path, int action, const char* directory) override;
    bool PromptForColor(IColor& color, const char* prompt) override;
    bool OpenURL(const char* url, const char* caption = nullptr, const char* question = nullptr,
                 const char* errorText = nullptr) override;
    // parentWindow is the host's X11 window id. Returns our window's id, or null.
    void* OpenWindow(void* parentWindow) override;
    void CloseWindow() override;
    void* GetWindow() override;
    void PromptForParameterMenu(IControl* control, IParameter* param, int itemsPerColumn) override;
    std::unique_ptr<MemoryBitmap> LoadBitmapResource(int id, const char* fileName) override;
    void Idle() override;

    // Idle with the clock given (milliseconds, monotonic), so the timer can be driven exactly.
    void IdleAt(uint64_t nowMs);
    // trunc(1000 / frame rate).
    int TimerPeriodMs() const { return 1000 / mFrameRate; }
    bool TextEntryOpen() const;
    TextEntryState EntryState() const { return mEntryState; }
    const TextEntryField* Entry() const;
    bool MenuOpen() const;
    // Editor windows open in this process.
    static int OpenWindowCount();

  private:
    struct X11Window;
    enum class MenuPurpose
    {
        ControlMenu, // from the control's MakeParameterMenu: chosen id - 1 is the menu index
        ValueMenu,   // from PromptForParameterMenu: chosen id - 1 is the parameter value
    };

    void TimerTick();
    void DispatchEvents();
    void CopyPendingToWindow();
    void CommitTextEntry();
    void CloseTextEntry();
    void OpenMenu(NativeMenu items, MenuPurpose purpose, IControl* control, IParameter* param,
                  IPopupMenu* popup);
    void ChooseMenuItem(int viewIndex);
    void CloseMenu();

    std::unique_ptr<X11Window> mX;
    TextEntryState mEntryState = kEntryIdle;
    bool mEntryTextMode = false;
    IRECT mPendingScreen;
    uint64_t mLastTickMs = 0;
    bool mTimerStarted = false;
};
