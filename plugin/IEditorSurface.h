// What the plug-in base and the VST 2 adapter need of the editor surface. The GUI framework's
// IGraphics implements it; keeping it here lets the plug-in framework build without the GUI.
#pragma once

class IEditorSurface
{
  public:
    virtual ~IEditorSurface() = default;

    // A parameter changed on the plug-in side: every control bound to it follows.
    // value is normalized (0..1) when normalized is true, else a real value.
    virtual void SetParameterFromPlug(int index, double value, bool normalized) = 0;
    // Prepares the off-screen drawing surface; called once when the surface is attached.
    virtual void PrepDraw() = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The window's size in screen pixels: the editor's size at the scale it is drawn at.
    virtual int WindowWidth() { return Width(); }
    virtual int WindowHeight() { return Height(); }
    // The scale (percent) to draw at from the start; 0 leaves it to the screen's density.
    virtual void SetInitialScale(int /*percent*/) {}

    // parentWindow carries the host's X11 window id. Returns the editor window (as an id in a
    // pointer) or null when no window could be made.
    virtual void* OpenWindow(void* parentWindow) = 0;
    virtual void CloseWindow() = 0;
    virtual bool WindowIsOpen() const = 0;
    // The host's periodic editor tick (effEditIdle): window events and the redraw timer.
    virtual void Idle() = 0;
};
