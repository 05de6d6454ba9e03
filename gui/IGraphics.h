// The editor surface: owns the controls (index order is z-order, 0 at the bottom), routes mouse
// and key events to the control under the pointer, keeps controls and parameters in step in
// both directions, finds what needs redrawing and draws it. IGraphicsLice adds the off-screen
// bitmap and the drawing operations, IGraphicsX11 the window.
//
// Threading: controls are touched by the GUI thread only (and by whoever builds the surface,
// before the plug-in holds it). The plug-in side (audio thread, host calls) publishes what the
// editor shows under the plug-in lock: parameter values through SetParameterFromPlug, everything
// else through a DisplaySource. The GUI thread's PullFromPlug copies what changed under that
// lock, for microseconds, and applies it to the controls afterwards; events, the dirty scan and
// drawing run with no plug-in lock held. Only a control's change of its parameter takes the lock
// (SendParameterFromGUI), for as long as the parameter's handler runs.
#pragma once

#include "gui/IBitmap.h"
#include "gui/IChannelBlend.h"
#include "gui/IColor.h"
#include "gui/IControl.h"
#include "gui/IMouseMod.h"
#include "gui/IRECT.h"
#include "gui/IText.h"
#include "gui/NativeMenu.h"
#include "plugin/IEditorSurface.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DisplaySource;
class IParameter;
class IPlugBase;
class IPopupMenu;
class MemoryBitmap;

class IGraphics : public IEditorSurface
{
  public:
    static constexpr int kDefaultFrameRate = 24;

    // frameRate <= 0 gives kDefaultFrameRate.
    IGraphics(IPlugBase* plug, int width, int height, int frameRate = 0);
    IGraphics(const IGraphics&) = delete;
    IGraphics& operator=(const IGraphics&) = delete;

    // --- Virtual operations, in the framework's order ---------------------------------------

    void PrepDraw() override = 0;
    virtual bool DrawScreen(const IRECT& rect) = 0;
    // Copies the dest-sized area at (srcX, srcY) of the bitmap to dest, inside the current
    // drawing rectangle only.
    virtual bool DrawBitmap(IBitmap* bitmap, IRECT* dest, int srcX, int srcY,
                            const IChannelBlend* blend = nullptr) = 0;
    // The bitmap turned by angle degrees (clockwise) about the point yOffsetZeroDeg below its
    // centre, which lands on (destCtrX, destCtrY).
    virtual bool DrawRotatedBitmap(IBitmap* bitmap, int destCtrX, int destCtrY, double angle,
                                   int yOffsetZeroDeg = 0,
                                   const IChannelBlend* blend = nullptr) = 0;
    // A knob from three layers at (x, y): base, mask turned by angle degrees, top.
    virtual bool DrawRotatedMask(IBitmap* base, IBitmap* mask, IBitmap* top, int x, int y,
                                 double angle, const IChannelBlend* blend = nullptr) = 0;
    virtual bool DrawPoint(const IColor& color, float x, float y,
                           const IChannelBlend* blend = nullptr) = 0;
    virtual bool ForcePixel(const IColor& color, int x, int y) = 0;
    virtual bool DrawLine(const IColor& color, float x1, float y1, float x2, float y2,
                          const IChannelBlend* blend = nullptr, bool antiAlias = false) = 0;
    // Angles in radians, 0 up, clockwise.
    virtual bool DrawArc(const IColor& color, float cx, float cy, float r, float minAngle,
                         float maxAngle, const IChannelBlend* blend = nullptr,
                         bool antiAlias = false) = 0;
    virtual bool DrawCircle(const IColor& color, float cx, float cy, float r,
                            const IChannelBlend* blend = nullptr, bool antiAlias = false) = 0;
    virtual bool FillIRect(const IColor& color, IRECT* rect,
                           const IChannelBlend* blend = nullptr) = 0;
    virtual bool DrawIText(IText* text, const char* str, IRECT* rect) = 0;
    virtual IColor GetPoint(int x, int y) = 0;
    virtual void* GetBits() = 0;
    // Appends the menu's items to menu with command ids from nextId on. True if any item
    // carries a check mark.
    virtual bool BuildNativeMenu(NativeMenu& menu, int& nextId, IPopupMenu* popup) = 0;
    // Stores the size, drops every control and tells the plug-in.
    virtual void Resize(int width, int height);
    bool WindowIsOpen() const override;
    // A typed value (or, for enumerations, a menu) for the control's parameter.
    virtual void PromptForParameter(IControl* control, IParameter* param,
                                    bool textMode = false) = 0;
    // Directories with a trailing '/', empty when unknown.
    virtual void HostPath(std::string& path) = 0;
    virtual void PluginPath(std::string& path) = 0;
    // action 1 saves, anything else opens; path is empty when cancelled.
    virtual void PromptForFile(std::string& path, int action, const char* directory) = 0;
    virtual bool PromptForColor(IColor& color, const char* prompt) = 0;
    virtual bool OpenURL(const char* url, const char* caption = nullptr,
                         const char* question = nullptr, const char* errorText = nullptr) = 0;
    // Reserved extension point; answers 0.
    virtual int ReservedHook();
    void* OpenWindow(void* parentWindow) override = 0;
    void CloseWindow() override = 0;
    virtual void* GetWindow() = 0;
    ~IGraphics() override;
    // The cached bitmap for the resource id, with the given frame count. Without a decodable
    // resource the IBitmap has no data and draws nothing.
    virtual IBitmap LoadIBitmap(int id, const char* fileName, int frames = 1) = 0;
    virtual IBitmap ScaleBitmap(IBitmap* bitmap, int width, int height) = 0;
    virtual IBitmap CropBitmap(IBitmap* bitmap, IRECT* rect) = 0;
    // A one-frame bitmap control over the whole surface, under every other control.
    virtual void AttachBackground(int id, const char* fileName);
    virtual void DrawVerticalLine(const IColor& color, int xi, int yLo, int yHi);
    virtual void DrawHorizontalLine(const IColor& color, int yi, int xLo, int xHi);
    virtual void RetainBitmap(IBitmap* bitmap) = 0;
    virtual void ReleaseBitmap(IBitmap* bitmap) = 0;
    virtual void PromptForParameterMenu(IControl* control, IParameter* param,
                                        int itemsPerColumn) = 0;
    virtual std::unique_ptr<MemoryBitmap> LoadBitmapResource(int id, const char* fileName) = 0;

    // --- Non-virtual ----------------------------------------------------------------------------

    // Takes ownership; returns the control's index.
    int AttachControl(IControl* control);
    IControl* GetControl(int index) const;
    int NControls() const { return static_cast<int>(mControls.size()); }
    // Plug-in side, under the plug-in lock: publishes the value every control bound to the
    // parameter shows from the next pull on. Before the plug-in holds this surface (while it is
    // being attached, when no other thread can reach it) the controls take the value at once,
    // and their first value becomes their default. Indexes the surface was not sized for (see
    // the constructor) are ignored once attached.
    void SetParameterFromPlug(int paramIdx, double value, bool normalized) override;
    // Plug-in side, under the plug-in lock: the next number in publishing order. Every published
    // item carries one, so the GUI applies items and parameter values in the order published.
    uint64_t NextDisplaySeq();
    // Plug-in side, under the plug-in lock: the normalized value the controls bound to the
    // parameter show once the GUI has caught up (the last published or sent from a control).
    double ShownValue(int paramIdx) const;
    // Under the plug-in lock: a control sent this value to its parameter; it already shows it.
    void NoteValueFromGUI(int paramIdx, double normalized);
    // Plug-in side, when it builds its editor: the source of everything else the editor shows.
    // Null detaches it.
    void SetDisplaySource(DisplaySource* source) { mDisplaySource = source; }

    // GUI thread: copies what the plug-in side published since the last pull under the plug-in
    // lock and applies it to the controls with the lock released. Without wait only a try_lock:
    // false, changing nothing, when the lock was busy. With wait the GUI thread waits for the
    // lock (never the other way round: it holds it only for the copy).
    bool PullFromPlug(bool wait = false);
    // GUI thread, during a pull: applies the pulled parameter values published before seq.
    void ApplyPulledParams(uint64_t beforeSeq);
    void SetAllControlsDirty();

    // Mouse and key entry points, in client coordinates.
    void OnMouseDown(int x, int y, const IMouseMod& mod);
    void OnMouseUp(int x, int y, const IMouseMod& mod);
    void OnMouseDrag(int x, int y, const IMouseMod& mod);
    // True when the control takes a double click as a click (and is now captured).
    bool OnMouseDblClick(int x, int y, const IMouseMod& mod);
    void OnMouseWheel(int x, int y, const IMouseMod& mod, int d);
    void OnKeyDown(int x, int y, int key);
    // The control under the point: the captured one if any, else the topmost visible, not
    // grayed control hit there; -1 if none.
    int GetMouseControlIdx(int x, int y) const;
    int CapturedControlIdx() const { return mMouseCapture; }

    // Tells observers of changed controls, then unites the rectangles of dirty ones into rect.
    bool IsDirty(IRECT& rect);
    // Redraws every visible control that overlaps rect, cleans them all, shows rect.
    bool Draw(const IRECT& rect);

    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }
    int FrameRate() const { return mFrameRate; }
    IPlugBase* GetPlug() const { return mPlug; }
    const IRECT& GetDrawRect() const { return mDrawRECT; }

  protected:
    void ClearControls();
    // Captures the control, opens its parameter's edit gesture and passes it the press.
    void PressControl(int index, int x, int y, const IMouseMod& mod);

    IPlugBase* mPlug;
    std::vector<std::unique_ptr<IControl>> mControls;
    int mWidth;
    int mHeight;
    int mFrameRate;
    int mMouseCapture = -1;
    int mMouseX = -1;
    int mMouseY = -1;
    bool mRightButtonDown = false;
    IRECT mDrawRECT;
    // The control and parameter of the open text entry or menu, if any.
    IControl* mEdControl = nullptr;
    IParameter* mEdParam = nullptr;

  private:
    struct PublishedParam
    {
        double value = 0.0;
        uint64_t seq = 0; // 0: never published since the surface was attached
    };

    void ApplyParamToControls(int paramIdx, double normalized);

    // Guarded by the plug-in lock (written by the plug-in side, copied by PullFromPlug). One
    // entry per parameter the plug-in had when the surface was made.
    std::vector<PublishedParam> mPublished;
    uint64_t mPublishSeq = 0;
    // The latest mPublishSeq, readable without the lock: lets the GUI skip a pull when nothing
    // was published. Only a hint; the data itself is read under the lock, which orders it.
    std::atomic<uint64_t> mLatestSeq{0};
    DisplaySource* mDisplaySource = nullptr; // set while the surface is built, then fixed

    // GUI thread only.
    std::vector<PublishedParam> mPulled;
    std::vector<int> mPendingParams; // pulled, not yet applied, in publishing order
    size_t mNextPending = 0;
    uint64_t mPulledSeq = 0;
};
