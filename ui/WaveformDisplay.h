// An amplitude outline of one cycle of a layer: an outlined box with one bar per pixel column
// standing on the bottom edge, full height at amplitude 1; white, grey while greyed.
#pragma once

#include "gui/IColor.h"
#include "gui/IControl.h"

#include <memory>

class WaveformDisplay : public IControl
{
  public:
    static const IColor kColour;
    static const IColor kGreyedColour;

    WaveformDisplay(IPlugBase* plug, const IRECT& rect,
                    IChannelBlend::Method blend = IChannelBlend::kBlendNone);

    bool Draw(IGraphics* graphics) override;

    // Shows one value per column (count values; columns beyond them show silence) and marks
    // the control for redrawing. GUI thread; the plug-in side samples the layer for it.
    void ShowSamples(const double* samples, int count) noexcept;
    // Silence in every column, marked for redrawing.
    void Clear() noexcept;

    int Columns() const { return mColumns; }
    // One value per column; the owner may fill them and then mark the control dirty.
    double* Samples() { return mSamples.get(); }
    const double* Samples() const { return mSamples.get(); }

  private:
    int mColumns;
    std::unique_ptr<double[]> mSamples;
};
