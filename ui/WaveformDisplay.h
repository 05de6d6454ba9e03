// An amplitude outline of one cycle of a layer: an outlined box with one bar per pixel column
// standing on the bottom edge, full height at amplitude 1; white, grey while greyed.
#pragma once

#include "gui/IColor.h"
#include "gui/IControl.h"

#include <memory>

namespace sovel
{
class StereoLoop;
}

class WaveformDisplay : public IControl
{
  public:
    static const IColor kColour;
    static const IColor kGreyedColour;

    WaveformDisplay(IPlugBase* plug, const IRECT& rect,
                    IChannelBlend::Method blend = IChannelBlend::kBlendNone);

    bool Draw(IGraphics* graphics) override;

    // Samples one cycle of the layer's left channel, one value per column, and marks the
    // control for redrawing; columns the layer cannot fill show silence. No allocation, so the
    // audio thread may call it.
    void ShowLayer(const sovel::StereoLoop* layer) noexcept;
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
