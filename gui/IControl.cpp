/*
 * Base behaviour shared by every control: a value kept inside the clamp range, the link to a bound
 * parameter, the default value and the two redraw flags. SetDirty is the one place a value is
 * clamped, marked for drawing and, with send, passed to the parameter through
 * SendParameterFromGUI. Values that arrive from the plug-in use SetDirty(false), so they are never
 * sent back. The default value stays unknown (negative) until the first value from the plug-in.
 * MakeParameterMenu returns a menu the caller owns and must give back through FreeMenu.
 */
#include "gui/IControl.h"

#include "gui/GuiParameterLink.h"
#include "gui/IGraphics.h"
#include "gui/IPopupMenu.h"
#include "plugin/IParameter.h"
#include "plugin/IPlugBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IControl::IControl(IPlugBase* plug, const IRECT& rect, int paramIdx,
                   IChannelBlend::Method blendMethod)
    : mPlug(plug), mRECT(rect), mTargetRECT(rect), mParamIdx(paramIdx), mBlend(blendMethod)
{}

IControl::~IControl() = default;

void IControl::OnMouseDown(int /*x*/, int /*y*/, const IMouseMod& mod)
{
    if (mod.mRight)
    {
        PromptUserInput();
    }
}

void IControl::OnMouseUp(int /*x*/, int /*y*/, const IMouseMod& /*mod*/) {}

void IControl::OnMouseDrag(int /*x*/, int /*y*/, int /*dx*/, int /*dy*/, const IMouseMod& /*mod*/)
{}

void IControl::OnMouseDblClick(int /*x*/, int /*y*/, const IMouseMod& /*mod*/)
{
    // A negative default means no value has come from the plug-in yet, so there is nothing to
    // restore.
    if (mDefaultValue >= 0.0)
    {
        mValue = mDefaultValue;
        SetDirty(true);
    }
}

void IControl::OnMouseWheel(int /*x*/, int /*y*/, const IMouseMod& mod, int d)
{
    // Each notch adds one step before SetDirty clamps, e.g. d = 3 with shift gives +0.003, and d =
    // -2 alone gives -0.02.
    mValue += d * ((mod.mShift || mod.mControl) ? kFineWheelStep : kWheelStep);
    SetDirty(true);
}

void IControl::OnKeyDown(int /*x*/, int /*y*/, int /*key*/) {}

void IControl::OnMouseOver(int /*x*/, int /*y*/, const IMouseMod& /*mod*/) {}

void IControl::OnMouseOut() {}

void IControl::SetValueFromPlug(double value)
{
    // The first value always gets through, even one equal to the current value, and becomes the
    // default.
    if (mDefaultValue < 0.0)
    {
        mDefaultValue = value;
    }
    else if (mValue == value)
    {
        return;
    }
    mValue = value;
    // false: the value came from the parameter, so sending it back would only echo it.
    SetDirty(false);
    // Keeps the control dirty for one more draw after the next SetClean.
    mRedraw = true;
}

void IControl::Hide(bool hide)
{
    mHide = hide;
    mRedraw = true;
    SetDirty(false);
}

void IControl::GrayOut(bool gray)
{
    mGrayed = gray;
    mBlend.mWeight = gray ? kGrayedWeight : 1.0f;
    SetDirty(false);
}

bool IControl::IsHit(int x, int y)
{
    return mTargetRECT.Contains(x, y);
}

void IControl::SetDirty(bool send)
{
    // A NaN would survive the clamp and reach the parameter.
    if (!std::isfinite(mValue))
    {
        // Any non-finite value, +infinity included, lands on the low end; e.g. with 0..1 a value
        // of 1.2 becomes 1.0.
        mValue = mClampLo;
    }
    mValue = std::clamp(mValue, mClampLo, mClampHi);
    mDirty = true;
    MarkChanged();
    if (send && mParamIdx >= 0 && mPlug)
    {
        SendParameterFromGUI(*mPlug, mParamIdx, mValue);
    }
}

void IControl::SetClean()
{
    // Two-step clean: with mRedraw set, the first call leaves the control dirty and clears
    // mRedraw, and the second call makes it clean.
    mDirty = mRedraw;
    mRedraw = false;
}

bool IControl::IsDirty()
{
    return mDirty;
}

void IControl::ResetToDefault()
{
    // With no default known this is -1, which SetDirty clamps to mClampLo.
    mValue = mDefaultValue;
    SetDirty(true);
    mRedraw = true;
}

IPopupMenu* IControl::MakeParameterMenu()
{
    const IParameter* param = GetParam();
    if (!param)
    {
        return nullptr;
    }
    const bool hasTexts = param->ValueTextCount() > 0;
    if (param->GetKind() != IParameter::Kind::kEnum &&
        !(param->GetKind() == IParameter::Kind::kBool && hasTexts))
    {
        return nullptr;
    }
    // mPlug is not null here, since GetParam answers null without a plug-in.
    char current[IParameter::kFormatBufferSize];
    {
        // The value changes under the plug-in lock; the texts are fixed.
        IPlugBase::Lock lock(mPlug->Mutex());
        param->FormatValue(param->Value(), false, current, sizeof current);
    }
    auto* menu = new IPopupMenu();
    // One item per integer step, e.g. Min 0 and Max 4 give five items, 0 to 4.
    const int count = static_cast<int>(param->Max() - param->Min()) + 1;
    int sinceBreak = 0;
    for (int value = 0; value < count; ++value)
    {
        int flags = IPopupMenu::Item::kNoFlags;
        const char* text = param->ValueText(value);
        // The check mark comes from comparing texts, so every item whose text matches the current
        // value is checked.
        if (std::strcmp(text, current) == 0)
        {
            flags |= IPopupMenu::Item::kChecked;
        }
        // Items 24, 48, and so on each start a new column.
        if (sinceBreak == kMenuItemsPerColumn)
        {
            flags |= IPopupMenu::Item::kColumnBreak;
            sinceBreak = 0;
        }
        menu->AddTextItem(text, -1, flags);
        ++sinceBreak;
    }
    return menu;
}

void IControl::FreeMenu(IPopupMenu* menu)
{
    delete menu;
}

void IControl::SetValueFromMenuIndex(int index)
{
    const IParameter* param = GetParam();
    if (!param || param->ValueTextCount() == 0)
    {
        return;
    }
    double value = 0.0;
    if (param->GetKind() != IParameter::Kind::kDouble)
    {
        // Maps the item index onto 0..1, e.g. Step 1, Min 0, Max 4 and index 2 give 0.5.
        value = index * param->Step() / (param->Max() - param->Min());
    }
    if (value != mValue)
    {
        mValue = value;
        SetDirty(true);
        mRedraw = true;
    }
}

void IControl::ReservedHook() {}

void IControl::PromptUserInput()
{
    IParameter* param = GetParam();
    IGraphics* graphics = GetGUI();
    if (param && !mDisablePrompt && graphics)
    {
        graphics->PromptForParameter(this, param);
        // Repaints the control once the prompt has changed what it shows.
        mRedraw = true;
    }
}

void IControl::SetValueFromUserInput(double value)
{
    if (mValue != value)
    {
        mValue = value;
        SetDirty(true);
        mRedraw = true;
    }
}

IGraphics* IControl::GetGUI() const
{
    // Null when there is no plug-in or when its graphics is not an IGraphics.
    return mPlug ? dynamic_cast<IGraphics*>(mPlug->GetGraphics()) : nullptr;
}

IParameter* IControl::GetParam() const
{
    return (mPlug && mParamIdx >= 0) ? mPlug->GetParam(mParamIdx) : nullptr;
}
