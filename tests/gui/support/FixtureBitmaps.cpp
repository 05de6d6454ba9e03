/*
 * Makes in-memory frame strips and serves them as FixtureGraphics' bitmap resources.
 * LoadBitmapResource splits an id into a scale percent (the quotient by kScaledIdStep) and a base
 * id (the remainder). Base ids below kFixtureBase have no bitmap.
 */
#include "support/FixtureBitmaps.h"

#include "draw/ShapePainter.h"
#include "gui/EditorScale.h"

// Counts every load call, including those that return no bitmap.
int FixtureGraphics::sLoads = 0;

// The strip is frameHeight × colour-count tall, and frame i covers rows [i·frameHeight,
// (i+1)·frameHeight). For example, 4 wide, 2 per frame and 3 colours give 4 × 6.
std::unique_ptr<MemoryBitmap> MakeFrameStrip(int width, int frameHeight,
                                             const std::vector<uint32_t>& frameColors)
{
    const int frames = static_cast<int>(frameColors.size());
    auto strip = std::make_unique<MemoryBitmap>(width, frameHeight * frames);
    for (int i = 0; i < frames; ++i)
    {
        FillRectangle(*strip, {0, i * frameHeight, width, (i + 1) * frameHeight},
                      {frameColors[static_cast<size_t>(i)], 1.0f, BlendMode::Clobber},
                      strip->Bounds());
    }
    return strip;
}

std::unique_ptr<MemoryBitmap> FixtureGraphics::LoadBitmapResource(int id, const char* /*fileName*/)
{
    ++sLoads;
    // The same strip drawn for a larger scale, in darker colours so a test sees which it got.
    const int percent = id / EditorScale::kScaledIdStep;
    if (percent > 0)
    {
        return id % EditorScale::kScaledIdStep < kFixtureBase
                   ? nullptr
                   : MakeFrameStrip(EditorScale::Scaled(4, percent),
                                    EditorScale::Scaled(2, percent),
                                    {0xFF800000u, 0xFF008000u, 0xFF000080u});
    }
    if (id < kFixtureBase)
    {
        return nullptr;
    }
    return MakeFrameStrip(4, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu});
}
