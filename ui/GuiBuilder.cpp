/*
 * Each Make function builds one control from a bitmap-table id or a text-style id and passes it
 * through Attach. Attach hands the control to the graphics surface and records it in the registry
 * under its parameter index. Controls built elsewhere go through Adopt for the same two steps. The
 * sizes of the fixed-size controls come from the class's constants.
 */
#include "ui/GuiBuilder.h"

#include "gui/IBitmapControl.h"
#include "gui/IContactControl.h"
#include "gui/IGraphics.h"
#include "gui/IKnobMultiControl.h"
#include "gui/ISwitchControl.h"
#include "gui/ITextControl.h"
#include "ui/BitmapTable.h"
#include "ui/EditorParams.h"
#include "ui/ExportButton.h"
#include "ui/IntegerTextDisplayControl.h"
#include "ui/LayerThumbnail.h"
#include "ui/ParameterText.h"
#include "ui/StatusTextControl.h"
#include "ui/TextStyleTable.h"
#include "ui/WaveformDisplay.h"

namespace
{
// Text style of the layer numbers made by MakeIntegerText.
constexpr int kIntegerTextStyle = 10;
// Fixed position of the recording bar, which is why MakeRecordIndicator takes no coordinates.
constexpr int kRecordIndicatorX = 182;
constexpr int kRecordIndicatorY = 372;
} // namespace

GuiBuilder::GuiBuilder(IPlugBase& plug, IGraphics& graphics) : mPlug(plug), mGraphics(graphics) {}

// Returns the control as its own type, so MakeIntegerText and the other Make functions hand back
// the derived pointer without a cast.
template <typename Control> Control* GuiBuilder::Attach(Control* control)
{
    mGraphics.AttachControl(control);
    // Every attached control is entered under its ParamIdx, including kNone (-1) for MakeBitmap's
    // pictures.
    mRegistry.Add(control->ParamIdx(), control);
    return control;
}

void GuiBuilder::Adopt(IControl* control)
{
    // Runs Attach with the base type, so callers keep their own typed pointer.
    Attach(control);
}

IBitmap GuiBuilder::Bitmap(int bitmapId)
{
    const BitmapResource* entry = BitmapTable::Find(bitmapId);
    if (entry == nullptr)
    {
        // A default IBitmap, which the header says draws nothing, so an unknown id gives an empty
        // control instead of failing.
        return {};
    }
    return mGraphics.LoadIBitmap(entry->id, entry->name, entry->frames);
}

IControl* GuiBuilder::MakeBitmap(int x, int y, int bitmapId)
{
    return Attach(new IBitmapControl(&mPlug, x, y, EditorParam::kNone, Bitmap(bitmapId)));
}

IControl* GuiBuilder::MakeSwitch(int x, int y, int param, int bitmapId)
{
    return Attach(new ISwitchControl(&mPlug, x, y, param, Bitmap(bitmapId)));
}

IControl* GuiBuilder::MakeContact(int x, int y, int param, int bitmapId)
{
    return Attach(new IContactControl(&mPlug, x, y, param, Bitmap(bitmapId)));
}

IControl* GuiBuilder::MakeKnob(int x, int y, int param, int bitmapId)
{
    return Attach(new IKnobMultiControl(&mPlug, x, y, param, Bitmap(bitmapId)));
}

ITextControl* GuiBuilder::MakeText(int x, int y, int width, int height, int styleId,
                                   const char* text)
{
    // The rectangle is built from origin and size, so x = 206 with width 76 gives a right edge of
    // 282.
    return Attach(new ITextControl(&mPlug, IRECT(x, y, x + width, y + height),
                                   TextStyleTable::StyleOf(styleId), text));
}

ITextControl* GuiBuilder::MakeParameterText(int x, int y, int width, int height, int styleId,
                                            int param)
{
    return Attach(new ParameterText(&mPlug, IRECT(x, y, x + width, y + height),
                                    TextStyleTable::StyleOf(styleId), param));
}

ITextControl* GuiBuilder::MakeStatusText(const IRECT& box, int x, int y, int width, int height,
                                         int styleId, const char* text)
{
    // Two rectangles: box is the whole field, and the second is where the text line sits inside
    // it.
    return Attach(new StatusTextControl(&mPlug, box, IRECT(x, y, x + width, y + height),
                                        TextStyleTable::StyleOf(styleId), text));
}

IControl* GuiBuilder::MakeExportButton(int x, int y, int width, int height, int styleId)
{
    return Attach(new ExportButton(&mPlug, IRECT(x, y, x + width, y + height),
                                   TextStyleTable::StyleOf(styleId)));
}

IntegerTextDisplayControl* GuiBuilder::MakeIntegerText(int x, int y)
{
    return Attach(new IntegerTextDisplayControl(
        &mPlug, IRECT(x, y, x + kIntegerTextWidth, y + kIntegerTextHeight),
        TextStyleTable::StyleOf(kIntegerTextStyle)));
}

WaveformDisplay* GuiBuilder::MakeMiniWaveform(int x, int y)
{
    return Attach(
        new WaveformDisplay(&mPlug, IRECT(x, y, x + kWaveformWidth, y + kWaveformHeight)));
}

LayerThumbnail* GuiBuilder::MakeThumbnail(int x, int y)
{
    return Attach(
        new LayerThumbnail(&mPlug, IRECT(x, y, x + kThumbnailWidth, y + kThumbnailHeight)));
}

IControl* GuiBuilder::MakeRecordIndicator()
{
    // Bound to kRecord, so the indicator follows the Record parameter's value.
    return Attach(new IBitmapControl(&mPlug, kRecordIndicatorX, kRecordIndicatorY,
                                     EditorParam::kRecord, Bitmap(BitmapId::kRecordingIndicator)));
}
