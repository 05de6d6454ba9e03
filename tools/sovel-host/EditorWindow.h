// The host side of a plug-in editor on X11: a top-level window of the host's own connection
// as the parent, effEditOpen on it, effEditIdle at about 30 Hz, window-close handling,
// resize requests, synthetic clicks and drags through XTest and a PNG grab of the window.
// Everything here runs on one thread (the host's GUI thread); only this file talks to Xlib.
#pragma once

#include "PluginHost.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

struct EditorGesture
{
    bool drag = false; // a click presses and releases at (x1, y1)
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // Last, so that gestures written as {drag, x1, y1, x2, y2} stay left-button ones.
    unsigned button = 1; // 3 for the right button
};

class EditorWindow
{
  public:
    explicit EditorWindow(PluginHost& host);
    ~EditorWindow();

    bool Open(std::string& error);
    // Idles the editor for `seconds` or until the window is closed, performing the gestures
    // one after another once the editor has had time to draw. False if the user closed it.
    bool Run(double seconds, const std::vector<EditorGesture>& gestures);
    bool Screenshot(const std::string& path, std::string& error);
    void Close();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

  private:
    struct XState;
    void Idle();
    bool PumpEvents(); // false once the window was closed
    void Perform(const EditorGesture& gesture);
    void MovePointer(int x, int y);
    void ApplyRect();

    PluginHost& mHost;
    std::unique_ptr<XState> mX;
    int mWidth = 0;
    int mHeight = 0;
    bool mEditorOpen = false;
};
