// Bitmaps made in the test instead of loaded: frame strips whose frames are solid colours, and
// a graphics surface that serves such strips as its "resources" and counts the loads.
#pragma once

#include "draw/MemoryBitmap.h"
#include "gui/IGraphicsX11.h"

#include <cstdint>
#include <memory>
#include <vector>

// One solid colour per frame, each frame frameHeight tall.
std::unique_ptr<MemoryBitmap> MakeFrameStrip(int width, int frameHeight,
                                             const std::vector<uint32_t>& frameColors);

// Resource ids at or above kFixtureBase decode to a 3-frame strip (red, green, blue), 4 wide
// and 2 per frame, and their ids for a larger scale to that strip at the scale in dark red, dark
// green and dark blue; other ids have no resource.
class FixtureGraphics : public IGraphicsX11
{
  public:
    static constexpr int kFixtureBase = 9000;
    static int sLoads;

    using IGraphicsX11::IGraphicsX11;
    std::unique_ptr<MemoryBitmap> LoadBitmapResource(int id, const char* fileName) override;
};
