// A colour with alpha, each channel 0..255.
#pragma once

#include <algorithm>
#include <cstdint>

struct IColor
{
    int mA = 255;
    int mR = 0;
    int mG = 0;
    int mB = 0;

    IColor() = default;
    IColor(int a, int r, int g, int b) : mA(a), mR(r), mG(g), mB(b) {}

    bool operator==(const IColor& other) const = default;

    // alpha << 24 | red << 16 | green << 8 | blue, as the drawing back end takes it.
    uint32_t Packed() const
    {
        auto byte = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
        return byte(mA) << 24 | byte(mR) << 16 | byte(mG) << 8 | byte(mB);
    }
    static IColor FromPacked(uint32_t argb)
    {
        return {static_cast<int>(argb >> 24), static_cast<int>((argb >> 16) & 0xFFu),
                static_cast<int>((argb >> 8) & 0xFFu), static_cast<int>(argb & 0xFFu)};
    }
};
