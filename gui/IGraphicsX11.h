// The editor window on X11: a child of the host's window, on a Display connection of its own.
// The host's editor tick (Idle) drains the window's events into the mouse and key entry points
// and runs the redraw timer at the graphics' frame rate; there is no event thread. Also the
// windows of the typed-value field and the menus, both drawn by us (what their inputs decide
// lives in TextEntrySession and PopupMenuSession), the desktop dialogs, the module's paths and
// its embedded images.
//
// Threading: every call comes from the host's GUI thread. No X11 call, event dispatch, dirty
// scan or drawing holds the plug-in lock: each idle pulls what the plug-in side published
// (IGraphics::PullFromPlug, a try_lock held for a copy), and a control takes the lock only to
// change its parameter or to read a parameter's value for a prompt or menu.
#pragma once

#include "gui/IGraphicsLice.h"
#include "gui/PopupMenuSession.h"
#include "gui/TextEntrySession.h"

#include <cstdint>
#include <memory>
#include <string>

class IPopupMenu;

class IGraphicsX11 : public IGraphicsLice
{
  public:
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
    // An open window (and the host's, through the plug-in) takes the new size at once.
    void SetScale(int percent) override;
    // 0 chooses the scale from the screen's density when the size is first needed.
    void SetInitialScale(int percent) override;
    int WindowWidth() override;
    int WindowHeight() override;
    // The editor menu: the editor's size.
    void OpenEditorMenu(IControl* control) override;

    // Idle with the clock given (milliseconds, monotonic), so the timer can be driven exactly.
    void IdleAt(uint64_t nowMs);
    // trunc(1000 / frame rate).
    int TimerPeriodMs() const { return 1000 / mFrameRate; }
    bool TextEntryOpen() const;
    // Idle when no field is open.
    TextEntrySession::State EntryState() const;
    const TextEntryField* Entry() const;
    bool MenuOpen() const;
    // The open menu as laid out on screen (its window sits where the pointer was); null when none.
    const PopupMenuView* Menu() const;
    // Editor windows open in this process.
    static int OpenWindowCount();

  private:
    struct X11Window;

    void TimerTick();
    void DispatchEvents();
    void CopyPendingToWindow();
    void OpenTextEntry(IControl* control, IParameter* param, bool textMode,
                       const std::string& initial);
    void PromptForTypedValue(IControl* control, IParameter* param);
    void CommitTextEntry();
    void CloseTextEntry();
    void OpenMenu(NativeMenu items, PopupMenuSession::Purpose purpose, IControl* control,
                  IParameter* param, IPopupMenu* popup);
    void ChooseMenuItem(int viewIndex);
    void CloseMenu();
    // Scale 0 (from the screen) becomes a real one, once.
    void ResolveScale();
    // Grows or shrinks the open window, and the host's windows above it, to the scaled size.
    void FitWindowToScale(int oldWidth, int oldHeight);

    std::unique_ptr<X11Window> mX;
    IRECT mPendingScreen;
    uint64_t mLastTickMs = 0;
    bool mTimerStarted = false;
    bool mScaleFromScreen = false;
};
