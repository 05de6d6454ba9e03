/*
 * Converts pixels between straight and premultiplied ARGB and combines one premultiplied source
 * pixel into a destination under four blend modes. Each function splits pixels into byte channels
 * with Channel, computes on them as int or float, and repacks them with Pack, which clamps each
 * channel to 0..255 so that overshoot from Add or rounding cannot spill into the next byte.
 */
#include "draw/PixelBlend.h"

#include <algorithm>
#include <cmath>

namespace
{
int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFFu);
}

uint32_t Pack(int a, int r, int g, int b)
{
    auto clampByte = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return clampByte(a) << 24 | clampByte(r) << 16 | clampByte(g) << 8 | clampByte(b);
}

int Round(float v)
{
    return static_cast<int>(std::lround(v));
}

// Colour dodge of one straight channel: the destination brightened by the source.
float DodgeChannel(float dest, float source)
{
    if (source >= 255.0f)
    {
        // A full-strength source would divide by zero here: any lit destination saturates to 255
        // and black stays black.
        return dest > 0.0f ? 255.0f : 0.0f;
    }
    return std::min(255.0f, dest * 255.0f / (255.0f - source));
}
} // namespace

uint32_t PremultiplyPixel(uint32_t straight)
{
    const int a = Channel(straight, 24);
    if (a == 255)
    {
        return straight;
    }
    // Rounds to nearest: a = 128 and c = 255 give (32640 + 127) / 255 = 128.
    auto scale = [a](int c) { return (c * a + 127) / 255; };
    return Pack(a, scale(Channel(straight, 16)), scale(Channel(straight, 8)),
                scale(Channel(straight, 0)));
}

uint32_t UnpremultiplyPixel(uint32_t premultiplied)
{
    const int a = Channel(premultiplied, 24);
    // Alpha 0 has no recoverable colour, so it yields 0; alpha 255 is already straight.
    if (a == 255 || a == 0)
    {
        return a == 0 ? 0u : premultiplied;
    }
    // Divides with rounding: a = 128 and c = 64 give (16320 + 64) / 128 = 128.
    auto scale = [a](int c) { return (c * 255 + a / 2) / a; };
    return Pack(a, scale(Channel(premultiplied, 16)), scale(Channel(premultiplied, 8)),
                scale(Channel(premultiplied, 0)));
}

void CompositePixel(uint32_t& dest, uint32_t source, float weight, BlendMode mode)
{
    weight = std::clamp(weight, 0.0f, 1.0f);
    const int shifts[4] = {24, 16, 8, 0};
    int d[4];
    int s[4];
    for (int i = 0; i < 4; ++i)
    {
        d[i] = Channel(dest, shifts[i]);
        s[i] = Channel(source, shifts[i]);
    }
    int out[4] = {0, 0, 0, 0};
    const float sourceAlpha = static_cast<float>(s[0]) / 255.0f * weight;
    switch (mode)
    {
    // Premultiplied source over: half-transparent red 0x80800000 at weight 1 over opaque blue
    // 0xFF0000FF gives alpha 128 + 127 = 255, red 128 and blue 255 × (1 − 128/255) = 127.
    case BlendMode::Copy:
        for (int i = 0; i < 4; ++i)
        {
            out[i] = Round(static_cast<float>(s[i]) * weight +
                           static_cast<float>(d[i]) * (1.0f - sourceAlpha));
        }
        break;
    // Linear mix by weight alone, ignoring the source alpha: weight 1 gives the source exactly,
    // weight 0 keeps the destination.
    case BlendMode::Clobber:
        for (int i = 0; i < 4; ++i)
        {
            out[i] = Round(static_cast<float>(s[i]) * weight +
                           static_cast<float>(d[i]) * (1.0f - weight));
        }
        break;
    case BlendMode::Add:
        for (int i = 0; i < 4; ++i)
        {
            // Sums can pass 255; Pack clamps them.
            out[i] = Round(static_cast<float>(d[i]) + static_cast<float>(s[i]) * weight);
        }
        break;
    case BlendMode::Dodge:
    {
        // The destination alpha is kept; the dodge uses the straight source colour, and its result
        // is faded in by sourceAlpha.
        const uint32_t straight = UnpremultiplyPixel(source);
        out[0] = d[0];
        for (int i = 1; i < 4; ++i)
        {
            const float dodged = DodgeChannel(static_cast<float>(d[i]),
                                              static_cast<float>(Channel(straight, shifts[i])));
            out[i] =
                Round(static_cast<float>(d[i]) + (dodged - static_cast<float>(d[i])) * sourceAlpha);
        }
        break;
    }
    }
    dest = Pack(out[0], out[1], out[2], out[3]);
}
