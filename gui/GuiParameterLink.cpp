#include "gui/GuiParameterLink.h"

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
    if (IsHostParameter(plug, index))
    {
        plug.SetParameterFromGUI(index, normalized);
        return;
    }
    // The same steps as SetParameterFromGUI, without the host notification.
    IPlugBase::Lock lock(plug.Mutex());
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
