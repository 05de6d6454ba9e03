// The control factory of the editor: makes each control from the bitmap and text-style tables,
// attaches it to the graphics surface (which owns it from then on) and enters the controls bound
// to a parameter in the parameter-to-control registry.
//
// Threading: used while the plug-in object is constructed, before the host can reach it.
#pragma once

#include "gui/IBitmap.h"
#include "gui/IRECT.h"
#include "ui/ParamControlsList.h"

class IControl;
class IGraphics;
class IPlugBase;
class ITextControl;
class IntegerTextDisplayControl;
class LayerThumbnail;
class WaveformDisplay;

class GuiBuilder
{
  public:
    static constexpr int kIntegerTextWidth = 24;
    static constexpr int kIntegerTextHeight = 14;
    static constexpr int kWaveformWidth = 80;
    static constexpr int kWaveformHeight = 16;
    static constexpr int kThumbnailWidth = 90;
    static constexpr int kThumbnailHeight = 14;

    GuiBuilder(IPlugBase& plug, IGraphics& graphics);

    IControl* MakeBitmap(int x, int y, int bitmapId);
    // Clicking steps through the bitmap's frames.
    IControl* MakeSwitch(int x, int y, int param, int bitmapId);
    // On only while pressed.
    IControl* MakeContact(int x, int y, int param, int bitmapId);
    // A vertical drag picks the frame.
    IControl* MakeKnob(int x, int y, int param, int bitmapId);
    ITextControl* MakeText(int x, int y, int width, int height, int styleId, const char* text);
    // A text that shows a parameter's display value.
    ITextControl* MakeParameterText(int x, int y, int width, int height, int styleId, int param);
    // A StatusTextControl whose line in the style sits at (x, y, width, height) inside box.
    ITextControl* MakeStatusText(const IRECT& box, int x, int y, int width, int height, int styleId,
                                 const char* text);
    IntegerTextDisplayControl* MakeIntegerText(int x, int y);
    WaveformDisplay* MakeMiniWaveform(int x, int y);
    LayerThumbnail* MakeThumbnail(int x, int y);
    // The recorder's "recording" bar, lit while the Record parameter is on.
    IControl* MakeRecordIndicator();
    // "EXPORT WAV" in a text style: asks for a folder and exports the loops there.
    IControl* MakeExportButton(int x, int y, int width, int height, int styleId);

    // Attaches a control made elsewhere, as the Make functions do with theirs.
    void Adopt(IControl* control);

    IPlugBase& Plug() { return mPlug; }
    IGraphics& Graphics() { return mGraphics; }
    ParamControlsList& Registry() { return mRegistry; }

  private:
    template <typename Control> Control* Attach(Control* control);
    // The bitmap of a table id; one without data (which draws nothing) for an unknown id.
    IBitmap Bitmap(int bitmapId);

    IPlugBase& mPlug;
    IGraphics& mGraphics;
    ParamControlsList mRegistry;
};
