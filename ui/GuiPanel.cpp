/*
 * Each operation is applied to the panel's own controls in the order they were added, then passed
 * down recursively to each child panel.
 */
#include "ui/GuiPanel.h"

#include "gui/IControl.h"

void GuiPanel::UpdateFromParams(std::span<const double> params)
{
    for (IControl* control : mControls)
    {
        const int index = control->ParamIdx();
        // Controls with kNone (-1) or an index past the span are skipped, so with 150 values index
        // 145 is read but 160 is not.
        if (index >= 0 && static_cast<size_t>(index) < params.size())
        {
            control->SetValueFromPlug(params[static_cast<size_t>(index)]);
        }
    }
    for (GuiPanel* child : mChildren)
    {
        child->UpdateFromParams(params);
    }
}

void GuiPanel::GrayOut(bool gray)
{
    for (IControl* control : mControls)
    {
        control->GrayOut(gray);
    }
    for (GuiPanel* child : mChildren)
    {
        child->GrayOut(gray);
    }
}

void GuiPanel::Hide(bool hide)
{
    // Only Hide changes the flag; GrayOut and UpdateFromParams leave visibility alone.
    mVisible = !hide;
    for (IControl* control : mControls)
    {
        control->Hide(hide);
    }
    for (GuiPanel* child : mChildren)
    {
        child->Hide(hide);
    }
}

bool GuiPanel::DrawAll(IGraphics& graphics)
{
    for (IControl* control : mControls)
    {
        control->Draw(&graphics);
    }
    for (GuiPanel* child : mChildren)
    {
        child->DrawAll(graphics);
    }
    return true;
}

void GuiPanel::AddControls(std::initializer_list<IControl*> controls)
{
    mControls.insert(mControls.end(), controls.begin(), controls.end());
}
