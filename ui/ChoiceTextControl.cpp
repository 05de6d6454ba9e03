/*
 * Maps the control's normalized value to an index into its parameter's value texts, steps that
 * index on a left click, and draws the caption with the choice text, filling the box when the
 * choice is not the first.
 */
#include "ui/ChoiceTextControl.h"

#include "gui/IGraphics.h"
#include "plugin/IParameter.h"
#include "ui/Outline.h"

#include <cmath>
#include <cstdio>

namespace
{
const IColor kLit(255, 240, 163, 77);
const IColor kFrame(255, 127, 127, 127);
const IColor kLitText(255, 20, 20, 20);
} // namespace

ChoiceTextControl::ChoiceTextControl(IPlugBase* plug, const IRECT& rect, int paramIdx,
                                     const IText& text, const char* caption)
    : IControl(plug, rect, paramIdx), mText(text), mCaption(caption)
{}

int ChoiceTextControl::ChoiceCount() const
{
    const IParameter* param = GetParam();
    const int count = param != nullptr ? param->ValueTextCount() : 0;
    // With no parameter or fewer than two texts, the control acts as a two-state on/off switch.
    return count > 1 ? count : 2;
}

int ChoiceTextControl::Choice() const
{
    const int last = ChoiceCount() - 1;
    // For example, three choices give last = 2, and a value of 0.5 rounds to choice 1; the result
    // is clamped to 0..last.
    const int choice = static_cast<int>(std::lround(mValue * last));
    return choice < 0 ? 0 : (choice > last ? last : choice);
}

void ChoiceTextControl::OnMouseDown(int /*x*/, int /*y*/, const IMouseMod& mod)
{
    if (mod.mRight)
    {
        PromptUserInput();
        return;
    }
    const int last = ChoiceCount() - 1;
    // Stepping wraps: of three choices, choice 1 goes to 2 / 2 = 1.0 and choice 2 goes back to
    // 0.0.
    const int next = Choice() >= last ? 0 : Choice() + 1;
    mValue = static_cast<double>(next) / last;
    SetDirty(true);
}

bool ChoiceTextControl::Draw(IGraphics* graphics)
{
    const IParameter* param = GetParam();
    const char* choiceText = param != nullptr ? param->ValueText(Choice()) : nullptr;
    char label[64];
    std::snprintf(label, sizeof label, "%s %s", mCaption,
                  choiceText != nullptr ? choiceText : (Choice() != 0 ? "On" : "Off"));
    IRECT box = mRECT;
    IText text = mText;
    if (Choice() != 0)
    {
        graphics->FillIRect(kLit, &box);
        text.mColor = kLitText;
    }
    DrawOutline(*graphics, kFrame, mRECT);
    return graphics->DrawIText(&text, label, &box);
}
