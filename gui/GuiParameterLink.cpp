#include "gui/GuiParameterLink.h"

#include "gui/IGraphics.h"
#include "plugin/IPlugBase.h"

#include <cmath>

namespace
{
bool IsHostParameter(const IPlugBase& plug, int index)
{
    return index >= 0 && index < plug.NHostParams();
}
} // namespace

void SendParameterFromGUI(IPlugBase& plug, int index, double normalized)
{
    // The only time the GUI thread holds the plug-in lock: for the change and its handler.
    IPlugBase::Lock lock(plug.Mutex());
    if (auto* graphics = dynamic_cast<IGraphics*>(plug.GetGraphics()))
    {
        graphics->NoteValueFromGUI(index, normalized);
    }
    if (IsHostParameter(plug, index))
    {
        plug.SetParameterFromGUI(index, normalized);
        return;
    }
    // The same steps as SetParameterFromGUI, without the host notification.
    IParameter* param = plug.GetParam(index);
    if (!param || !std::isfinite(normalized))
    {
        return;
    }
    param->SetFromNormalized(normalized);
    plug.ParameterChanged(index);
}

void BeginGUIParameterEdit(IPlugBase& plug, int index)
{
    if (IsHostParameter(plug, index))
    {
        plug.BeginParameterEdit(index);
    }
}

void EndGUIParameterEdit(IPlugBase& plug, int index)
{
    if (IsHostParameter(plug, index))
    {
        plug.EndParameterEdit(index);
    }
}
