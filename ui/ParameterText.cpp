/*
 * A text control that replaces its text with the parameter's formatted value whenever the plug-in
 * sets that value.
 */
#include "ui/ParameterText.h"

#include "plugin/IParameter.h"

ParameterText::ParameterText(IPlugBase* plug, const IRECT& rect, const IText& text, int param)
    : ITextControl(plug, rect, text)
{
    mParamIdx = param;
    // When no parameter is found, the value starts at 0 and no text is formatted.
    SetValueFromPlug(GetParam() ? GetParam()->NormalizedValue() : 0.0);
}

void ParameterText::SetValueFromPlug(double value)
{
    ITextControl::SetValueFromPlug(value);
    if (const IParameter* param = GetParam())
    {
        char text[IParameter::kFormatBufferSize];
        param->FormatValue(value, true, text, sizeof text);
        SetTextFromPlug(text);
    }
}
