// The display text of one parameter ("3.0 ms", "Off"), kept up to date like any control bound
// to the parameter: it follows every change the plug-in reports for it.
#pragma once

#include "gui/ITextControl.h"

class ParameterText : public ITextControl
{
  public:
    ParameterText(IPlugBase* plug, const IRECT& rect, const IText& text, int param);

    // Formats the parameter's own display text for the (normalized) value.
    void SetValueFromPlug(double value) override;
};
