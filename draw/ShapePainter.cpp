/*
 * Draws shapes into a MemoryBitmap by two routes. Single pixels and filled rectangles are
 * composited directly with CompositePixel, honouring every BlendMode, and then marked dirty; lines
 * and arcs go through ShapeContext, a cairo context clipped to clip ∩ bitmap, which flushes the
 * surface when it goes out of scope. Frames and circles are built from lines and arcs.
 */
#include "draw/ShapePainter.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace
{
// A cairo context on the bitmap, clipped, with the style's source colour and operator.
class ShapeContext
{
  public:
    ShapeContext(MemoryBitmap& bitmap, const ShapeStyle& style, const PixelRect& clip)
        : mBitmap(bitmap), mCairo(cairo_create(bitmap.Surface()))
    {
        const PixelRect area = clip.Intersect(bitmap.Bounds());
        // When clip misses the bitmap the intersection is inverted; clamping its size to 0 gives
        // an empty clip, so nothing is drawn.
        cairo_rectangle(mCairo, area.left, area.top, std::max(area.Width(), 0),
                        std::max(area.Height(), 0));
        cairo_clip(mCairo);
        // cairo takes a straight colour plus alpha and premultiplies it itself; alpha 0x80 at
        // weight 0.5 gives about 0.25.
        const double alpha = ((style.colour >> 24) & 0xFFu) / 255.0 * style.weight;
        cairo_set_source_rgba(mCairo, ((style.colour >> 16) & 0xFFu) / 255.0,
                              ((style.colour >> 8) & 0xFFu) / 255.0, (style.colour & 0xFFu) / 255.0,
                              alpha);
        // Copy and Clobber both become OVER on this route.
        cairo_set_operator(mCairo, style.mode == BlendMode::Add     ? CAIRO_OPERATOR_ADD
                                   : style.mode == BlendMode::Dodge ? CAIRO_OPERATOR_COLOR_DODGE
                                                                    : CAIRO_OPERATOR_OVER);
        cairo_set_antialias(mCairo,
                            style.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(mCairo, 1.0);
        cairo_set_line_cap(mCairo, CAIRO_LINE_CAP_SQUARE);
    }
    ~ShapeContext()
    {
        // The context is destroyed first, then the surface is flushed so that direct pixel access
        // after the call sees cairo's drawing.
        cairo_destroy(mCairo);
        cairo_surface_flush(mBitmap.Surface());
    }
    ShapeContext(const ShapeContext&) = delete;
    ShapeContext& operator=(const ShapeContext&) = delete;

    cairo_t* operator*() const { return mCairo; }

  private:
    MemoryBitmap& mBitmap;
    cairo_t* mCairo;
};

bool Inside(const PixelRect& area, int x, int y)
{
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}
} // namespace

void DrawPixel(MemoryBitmap& bitmap, int x, int y, const ShapeStyle& style, const PixelRect& clip)
{
    if (!Inside(clip.Intersect(bitmap.Bounds()), x, y))
    {
        return;
    }
    // CompositePixel expects a premultiplied source, so the straight style colour is converted
    // first.
    CompositePixel(bitmap.Row(y)[x], PremultiplyPixel(style.colour), style.weight, style.mode);
    bitmap.MarkDirty();
}

void ForcePixel(MemoryBitmap& bitmap, int x, int y, uint32_t colour)
{
    if (!Inside(bitmap.Bounds(), x, y))
    {
        return;
    }
    // Ignores clip and style: 0x80FF0000 is stored as 0x80800000, which ReadPixel turns back into
    // 0x80FF0000.
    bitmap.Row(y)[x] = PremultiplyPixel(colour);
    bitmap.MarkDirty();
}

uint32_t ReadPixel(const MemoryBitmap& bitmap, int x, int y)
{
    if (!Inside(bitmap.Bounds(), x, y))
    {
        return 0;
    }
    return UnpremultiplyPixel(bitmap.Row(y)[x]);
}

void FillRectangle(MemoryBitmap& bitmap, const PixelRect& area, const ShapeStyle& style,
                   const PixelRect& clip)
{
    const PixelRect target = area.Intersect(clip).Intersect(bitmap.Bounds());
    if (target.IsEmpty())
    {
        return;
    }
    // Premultiplied once, outside the loop; every pixel of area ∩ clip ∩ bitmap gets the same
    // source.
    const uint32_t source = PremultiplyPixel(style.colour);
    for (int y = target.top; y < target.bottom; ++y)
    {
        uint32_t* row = bitmap.Row(y);
        for (int x = target.left; x < target.right; ++x)
        {
            CompositePixel(row[x], source, style.weight, style.mode);
        }
    }
    bitmap.MarkDirty();
}

void DrawLine(MemoryBitmap& bitmap, double x1, double y1, double x2, double y2,
              const ShapeStyle& style, const PixelRect& clip)
{
    const ShapeContext cr(bitmap, style, clip);
    // Pixel centres sit at +0.5, so a one-pixel line covers whole pixels.
    cairo_move_to(*cr, x1 + 0.5, y1 + 0.5);
    // The square cap adds half a pixel at each end: x1 = 2 and x2 = 5 stroke from 2 to 6, covering
    // pixels 2 through 5.
    cairo_line_to(*cr, x2 + 0.5, y2 + 0.5);
    cairo_stroke(*cr);
}

void DrawArc(MemoryBitmap& bitmap, double centreX, double centreY, double radius, double minAngle,
             double maxAngle, const ShapeStyle& style, const PixelRect& clip)
{
    const ShapeContext cr(bitmap, style, clip);
    cairo_set_line_cap(*cr, CAIRO_LINE_CAP_BUTT);
    // cairo counts from 3 o'clock; ours from 12 o'clock.
    cairo_new_sub_path(*cr);
    // minAngle π/2 becomes 0 for cairo, which is 3 o'clock; on a y-down surface cairo's angles
    // also grow clockwise.
    cairo_arc(*cr, centreX + 0.5, centreY + 0.5, radius, minAngle - M_PI / 2, maxAngle - M_PI / 2);
    cairo_stroke(*cr);
}

void DrawFrame(MemoryBitmap& bitmap, const PixelRect& area, const ShapeStyle& style,
               const PixelRect& clip)
{
    // right and bottom are exclusive, so the outline runs on the last pixels inside area.
    const int right = area.right - 1;
    const int bottom = area.bottom - 1;
    // Each side is a separate stroke, so each corner pixel is drawn twice, which shows when the
    // colour is not opaque or the mode is Add.
    DrawLine(bitmap, area.left, area.top, right, area.top, style, clip);
    DrawLine(bitmap, area.left, bottom, right, bottom, style, clip);
    DrawLine(bitmap, area.left, area.top, area.left, bottom, style, clip);
    DrawLine(bitmap, right, area.top, right, bottom, style, clip);
}

void DrawCircle(MemoryBitmap& bitmap, double centreX, double centreY, double radius,
                const ShapeStyle& style, const PixelRect& clip)
{
    DrawArc(bitmap, centreX, centreY, radius, 0.0, 2 * M_PI, style, clip);
}
