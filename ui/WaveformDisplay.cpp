/*
 * Holds one amplitude value per pixel column of its rectangle and draws each as a one-pixel-wide
 * bar rising from the bottom edge inside an outline.
 */
#include "ui/WaveformDisplay.h"

#include "gui/IGraphics.h"
#include "ui/Outline.h"

#include <algorithm>
#include <cmath>

const IColor WaveformDisplay::kColour(255, 255, 255, 255);
const IColor WaveformDisplay::kGreyedColour(255, 127, 127, 127);

// A negative rectangle width is clamped to zero columns, giving an empty buffer.
WaveformDisplay::WaveformDisplay(IPlugBase* plug, const IRECT& rect, IChannelBlend::Method blend)
    : IControl(plug, rect, -1, blend), mColumns(std::max(0, rect.W())),
      mSamples(std::make_unique<double[]>(static_cast<std::size_t>(mColumns)))
{}

void WaveformDisplay::ShowSamples(const double* samples, int count) noexcept
{
    // Negative counts show nothing and extra values past the last column are dropped.
    const int shown = std::clamp(count, 0, mColumns);
    std::copy_n(samples, shown, mSamples.get());
    // Zeroes the rest so values from an earlier, longer call don't linger.
    std::fill(mSamples.get() + shown, mSamples.get() + mColumns, 0.0);
    SetDirty(false);
}

void WaveformDisplay::Clear() noexcept
{
    std::fill_n(mSamples.get(), mColumns, 0.0);
    SetDirty(false);
}

bool WaveformDisplay::Draw(IGraphics* graphics)
{
    const IColor& colour = IsGrayed() ? kGreyedColour : kColour;
    const IRECT& r = mRECT;
    DrawOutline(*graphics, colour, r);
    const int height = r.H();
    for (int i = 0; i < mColumns; ++i)
    {
        // NaN fails the comparison and draws nothing, like silence.
        const double amplitude = std::min(std::fabs(mSamples[size_t(i)]), 1.0);
        // Magnitudes are capped at 1, so with a height of 40 an amplitude of 0.5 gives a 20-pixel
        // bar, and -3 gives a full 40-pixel bar.
        const int barHeight = amplitude > 0.0 ? static_cast<int>(amplitude * height) : 0;
        if (barHeight > 0)
        {
            IRECT bar(r.mLeft + i, r.mBottom - barHeight, r.mLeft + i + 1, r.mBottom);
            graphics->FillIRect(colour, &bar);
        }
    }
    return true;
}
