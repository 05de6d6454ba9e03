#include "ui/GuiPanel.h"

#include "gui/IControl.h"
#include "plugin/IPlugBase.h"

void GuiPanel::UpdateFromParams(IPlugBase& plug)
{
    for (IControl* control : mControls)
    {
        const int index = control->ParamIdx();
        if (index < 0)
        {
            continue;
        }
        if (const IParameter* param = plug.GetParam(index))
        {
            control->SetValueFromPlug(param->NormalizedValue());
        }
    }
    for (GuiPanel* child : mChildren)
    {
        child->UpdateFromParams(plug);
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
