// The base of every editor control: a drawing rectangle, a mouse target rectangle, an optional
// bound parameter and a normalized value 0..1, flags for redraw, visibility and graying, and
// the blend its bitmaps are drawn with. The graphics surface owns its controls, calls the mouse
// and key handlers on the GUI thread, and draws them from its timer.
//
// Threading: GUI thread only, once the plug-in holds the surface. What the plug-in side wants
// shown reaches the controls through the surface's pull (IGraphics::PullFromPlug); a control
// takes the plug-in lock only to change its parameter or read its current value.
#pragma once

#include "gui/IChannelBlend.h"
#include "gui/IMouseMod.h"
#include "gui/IRECT.h"
#include "gui/ISubject.h"

class IGraphics;
class IParameter;
class IPlugBase;
class IPopupMenu;

class IControl : public ISubject
{
  public:
    static constexpr double kWheelStep = 0.01;
    static constexpr double kFineWheelStep = 0.001;
    // Weight of a grayed control's bitmaps.
    static constexpr float kGrayedWeight = 0.25f;
    // Every this many items an enumeration's menu starts a new column.
    static constexpr int kMenuItemsPerColumn = 24;

    IControl(IPlugBase* plug, const IRECT& rect, int paramIdx = -1,
             IChannelBlend::Method blendMethod = IChannelBlend::kBlendNone);

    // --- Virtual operations, in the framework's order ---------------------------------------

    ~IControl() override;
    // Right button: PromptUserInput.
    virtual void OnMouseDown(int x, int y, const IMouseMod& mod);
    virtual void OnMouseUp(int x, int y, const IMouseMod& mod);
    virtual void OnMouseDrag(int x, int y, int dx, int dy, const IMouseMod& mod);
    // Restores the default value, once one is known.
    virtual void OnMouseDblClick(int x, int y, const IMouseMod& mod);
    // d notches: 0.01 each, 0.001 with shift or control.
    virtual void OnMouseWheel(int x, int y, const IMouseMod& mod, int d);
    // key: 0 space, 1-4 up/down/left/right, 5-14 digits, 15-40 letters.
    virtual void OnKeyDown(int x, int y, int key);
    // No hover tracking: the graphics never calls these two.
    virtual void OnMouseOver(int x, int y, const IMouseMod& mod);
    virtual void OnMouseOut();
    virtual bool Draw(IGraphics* graphics) = 0;
    // The first value from the plug-in becomes the default; an unchanged value is ignored.
    virtual void SetValueFromPlug(double value);
    virtual void Hide(bool hide);
    virtual void GrayOut(bool gray);
    virtual bool IsHit(int x, int y);
    // Clamps the value, marks the control dirty and changed and, with send, hands the value to
    // the bound parameter.
    virtual void SetDirty(bool send = true);
    virtual void SetClean();
    virtual bool IsDirty();
    virtual void ResetToDefault();
    // A menu of the bound parameter's value texts (enumerations, and bools with texts), or null.
    virtual IPopupMenu* MakeParameterMenu();
    virtual void FreeMenu(IPopupMenu* menu);
    virtual void SetValueFromMenuIndex(int index);
    // Reserved extension point; nothing calls it.
    virtual void ReservedHook();

    // --- Non-virtual ----------------------------------------------------------------------------

    // Asks the graphics for a typed value or a menu for the bound parameter.
    void PromptUserInput();
    void SetValueFromUserInput(double value);

    IPlugBase* GetPlug() const { return mPlug; }
    IGraphics* GetGUI() const;
    const IRECT& GetRECT() const { return mRECT; }
    const IRECT& GetTargetRECT() const { return mTargetRECT; }
    void SetTargetArea(const IRECT& rect) { mTargetRECT = rect; }
    int ParamIdx() const { return mParamIdx; }
    IParameter* GetParam() const;
    double GetValue() const { return mValue; }
    // Sets the value without marking anything.
    void SetValue(double value) { mValue = value; }
    double GetDefaultValue() const { return mDefaultValue; }
    void SetDefaultValue(double value) { mDefaultValue = value; }
    void Clamp(double low, double high)
    {
        mClampLo = low;
        mClampHi = high;
    }
    bool IsHidden() const { return mHide; }
    bool IsGrayed() const { return mGrayed; }
    bool IsRedrawPending() const { return mRedraw; }
    void SetRedrawPending() { mRedraw = true; }
    void DisablePrompt(bool disable) { mDisablePrompt = disable; }
    void SetDblAsClick(bool enable) { mDblAsSingleClick = enable; }
    bool MouseDblAsSingleClick() const { return mDblAsSingleClick; }
    const IChannelBlend& GetBlend() const { return mBlend; }

  protected:
    IPlugBase* mPlug;
    IRECT mRECT;
    IRECT mTargetRECT;
    int mParamIdx;
    double mValue = 0.0;
    double mDefaultValue = -1.0;
    double mClampLo = 0.0;
    double mClampHi = 1.0;
    bool mDirty = true;
    bool mHide = false;
    bool mGrayed = false;
    bool mRedraw = false;
    bool mDisablePrompt = false;
    bool mDblAsSingleClick = false;
    IChannelBlend mBlend;
};
