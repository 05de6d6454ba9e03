/*
 * Composites one bitmap onto another through CompositePixel for three kinds of placement. Each
 * entry point first computes the destination rectangle it may touch: the requested area
 * intersected with clip and with the destination bounds. It returns early when that is empty.
 * Otherwise it visits those destination pixels row by row and finds each one's source pixel, by a
 * fixed offset for the plain copy or through SampleBilinear for the scaled and rotated ones. Each
 * marks the destination dirty once after writing.
 */
#include "draw/Blitter.h"

#include <algorithm>
#include <cmath>

namespace
{
// Premultiplied bilinear sample at (x, y) in source pixel coordinates (pixel centres at +0.5),
// reading only inside area; outside it counts as transparent.
uint32_t SampleBilinear(const MemoryBitmap& source, const PixelRect& area, double x, double y)
{
    // Shifting by half a pixel puts integer coordinates between centres: x = 10.75 gives fx =
    // 10.25, so column 10 weighs 0.75 and column 11 weighs 0.25, while x = 10.5 reads column 10
    // alone.
    const double fx = x - 0.5;
    const double fy = y - 0.5;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0;
    const double ty = fy - y0;
    double sum[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j)
    {
        const int sy = y0 + j;
        if (sy < area.top || sy >= area.bottom)
        {
            continue;
        }
        const uint32_t* row = source.Row(sy);
        for (int i = 0; i < 2; ++i)
        {
            const int sx = x0 + i;
            // A neighbour outside area adds nothing, so near an edge the weights sum below 1 and
            // the result fades toward transparent.
            if (sx < area.left || sx >= area.right)
            {
                continue;
            }
            const double w = (i ? tx : 1.0 - tx) * (j ? ty : 1.0 - ty);
            const uint32_t p = row[sx];
            for (int c = 0; c < 4; ++c)
            {
                // Channel c is read from the top byte down, and written back to the same position
                // below.
                sum[c] += w * static_cast<double>((p >> (24 - 8 * c)) & 0xFFu);
            }
        }
    }
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c)
    {
        const auto v = static_cast<uint32_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
        out |= v << (24 - 8 * c);
    }
    return out;
}

PixelRect VisibleArea(const MemoryBitmap& dest, const PixelRect& area, const PixelRect& clip)
{
    return area.Intersect(clip).Intersect(dest.Bounds());
}
} // namespace

void BlitBitmap(MemoryBitmap& dest, const MemoryBitmap& source, int destX, int destY, int srcX,
                int srcY, int width, int height, BlitStyle style, const PixelRect& clip)
{
    // Limit the source area to the source bitmap, moving the destination along.
    PixelRect sourceArea =
        PixelRect{srcX, srcY, srcX + width, srcY + height}.Intersect(source.Bounds());
    // Source and destination keep a fixed offset, so clipping the target also clips the source
    // reads.
    const int offsetX = destX - srcX;
    const int offsetY = destY - srcY;
    const PixelRect target = VisibleArea(dest,
                                         {sourceArea.left + offsetX, sourceArea.top + offsetY,
                                          sourceArea.right + offsetX, sourceArea.bottom + offsetY},
                                         clip);
    if (target.IsEmpty())
    {
        return;
    }
    for (int y = target.top; y < target.bottom; ++y)
    {
        uint32_t* out = dest.Row(y);
        const uint32_t* in = source.Row(y - offsetY);
        for (int x = target.left; x < target.right; ++x)
        {
            CompositePixel(out[x], in[x - offsetX], style.weight, style.mode);
        }
    }
    dest.MarkDirty();
}

void ScaledBlitBitmap(MemoryBitmap& dest, const MemoryBitmap& source, const PixelRect& destArea,
                      const PixelRect& sourceArea, BlitStyle style, const PixelRect& clip)
{
    const PixelRect readable = sourceArea.Intersect(source.Bounds());
    const PixelRect target = VisibleArea(dest, destArea, clip);
    if (target.IsEmpty() || readable.IsEmpty() || destArea.IsEmpty())
    {
        return;
    }
    // Scale is in source pixels per destination pixel: a 100-wide sourceArea over a 50-wide
    // destArea gives 2, and the first destination column samples sourceArea.left + 1, halfway
    // between its first two pixels.
    const double scaleX = static_cast<double>(sourceArea.Width()) / destArea.Width();
    const double scaleY = static_cast<double>(sourceArea.Height()) / destArea.Height();
    for (int y = target.top; y < target.bottom; ++y)
    {
        uint32_t* out = dest.Row(y);
        // Clamp the sample point to the readable pixel centres so edges do not fade out.
        const double sy = std::clamp(sourceArea.top + (y - destArea.top + 0.5) * scaleY,
                                     readable.top + 0.5, readable.bottom - 0.5);
        for (int x = target.left; x < target.right; ++x)
        {
            const double sx = std::clamp(sourceArea.left + (x - destArea.left + 0.5) * scaleX,
                                         readable.left + 0.5, readable.right - 0.5);
            CompositePixel(out[x], SampleBilinear(source, readable, sx, sy), style.weight,
                           style.mode);
        }
    }
    dest.MarkDirty();
}

void RotatedBlitBitmap(MemoryBitmap& dest, const MemoryBitmap& source, double centreX,
                       double centreY, double angleDegrees, double pivotOffsetY, BlitStyle style,
                       const PixelRect& clip)
{
    const double radians = angleDegrees * M_PI / 180.0;
    const double cosA = std::cos(radians);
    const double sinA = std::sin(radians);
    const double pivotX = source.Width() / 2.0;
    const double pivotY = source.Height() / 2.0 + pivotOffsetY;
    // The rotated source fits in a square around the pivot as wide as the farthest corner.
    const double reach = std::hypot(std::max(pivotX, source.Width() - pivotX),
                                    std::max(std::abs(pivotY), std::abs(source.Height() - pivotY)));
    const PixelRect bounds{static_cast<int>(std::floor(centreX - reach)) - 1,
                           static_cast<int>(std::floor(centreY - reach)) - 1,
                           static_cast<int>(std::ceil(centreX + reach)) + 1,
                           static_cast<int>(std::ceil(centreY + reach)) + 1};
    const PixelRect target = VisibleArea(dest, bounds, clip);
    if (target.IsEmpty())
    {
        return;
    }
    for (int y = target.top; y < target.bottom; ++y)
    {
        uint32_t* out = dest.Row(y);
        for (int x = target.left; x < target.right; ++x)
        {
            // Inverse rotation of the destination pixel centre into the source.
            const double dx = x + 0.5 - centreX;
            const double dy = y + 0.5 - centreY;
            // The offset is rotated back by the angle: at 90 degrees, a pixel one to the right of
            // centreX (dx = 1, dy = 0) samples one row above the pivot (sx = pivotX, sy = pivotY −
            // 1).
            const double sx = pivotX + dx * cosA + dy * sinA;
            const double sy = pivotY - dx * sinA + dy * cosA;
            // Samples up to half a pixel outside the source still blend with its edge pixels;
            // farther ones are skipped.
            if (sx <= -0.5 || sy <= -0.5 || sx >= source.Width() + 0.5 ||
                sy >= source.Height() + 0.5)
            {
                continue;
            }
            const uint32_t pixel = SampleBilinear(source, source.Bounds(), sx, sy);
            // A fully transparent sample is passed on only in Clobber mode; in other modes the
            // destination pixel is left as it was.
            if (pixel != 0 || style.mode == BlendMode::Clobber)
            {
                CompositePixel(out[x], pixel, style.weight, style.mode);
            }
        }
    }
    dest.MarkDirty();
}
