/*
 * Prepares, measures and draws single-line text with cairo. Measuring and drawing both pass the
 * text through SanitizeUtf8 and select the face at its em size with SelectFont. DrawText then
 * clips to clip ∩ bitmap, anchors the text by its alignment, rotates it about that anchor, places
 * the baseline one ascent below the rectangle's top and flushes the surface.
 */
#include "draw/TextPainter.h"

#include <cairo.h>
#include <cmath>

namespace
{
// Length of the valid UTF-8 sequence starting at text, or 0 if it is not one.
int Utf8SequenceLength(const unsigned char* text)
{
    const unsigned char lead = text[0];
    int length = 0;
    if (lead < 0x80)
    {
        return 1;
    }
    // Leads 0xC0 and 0xC1 could only start overlong forms and are refused, as are leads above
    // 0xF4.
    if ((lead & 0xE0) == 0xC0 && lead >= 0xC2)
    {
        length = 2;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
    }
    else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4)
    {
        length = 4;
    }
    else
    {
        return 0;
    }
    for (int i = 1; i < length; ++i)
    {
        // A NUL byte fails this test, so a sequence cut short by the end of the string is never
        // read past.
        if ((text[i] & 0xC0) != 0x80)
        {
            return 0;
        }
    }
    return length;
}

void SelectFont(cairo_t* cr, const TextFont& font)
{
    cairo_set_font_face(cr, font.Face());
    cairo_set_font_size(cr, font.EmSize());
}
} // namespace

std::string SanitizeUtf8(const char* text)
{
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*p)
    {
        const int length = Utf8SequenceLength(p);
        if (length == 0)
        {
            // One replacement per bad byte, then the scan resumes at the next byte: "A\xC3("
            // becomes "A?(" because '(' is not a continuation byte.
            out += '?';
            ++p;
            continue;
        }
        out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(length));
        p += length;
    }
    return out;
}

double MeasureText(const TextFont& font, const char* text)
{
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    SelectFont(cr, font);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, SanitizeUtf8(text).c_str(), &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    // The advance, not the ink width, so trailing spaces count the same way DrawText aligns them.
    return extents.x_advance;
}

void DrawText(MemoryBitmap& bitmap, const TextFont& font, const char* text, uint32_t colour,
              const PixelRect& rect, TextAlign align, double orientationDegrees,
              const PixelRect& clip)
{
    const std::string utf8 = SanitizeUtf8(text);
    if (utf8.empty())
    {
        return;
    }
    const PixelRect area = clip.Intersect(bitmap.Bounds());
    if (area.IsEmpty())
    {
        return;
    }
    cairo_t* cr = cairo_create(bitmap.Surface());
    cairo_rectangle(cr, area.left, area.top, area.Width(), area.Height());
    cairo_clip(cr);
    SelectFont(cr, font);
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFFu) / 255.0, ((colour >> 8) & 0xFFu) / 255.0,
                          (colour & 0xFFu) / 255.0, ((colour >> 24) & 0xFFu) / 255.0);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, utf8.c_str(), &extents);
    double anchorX = rect.left;
    double offsetX = 0.0;
    if (align == TextAlign::Centre)
    {
        // For example, rect 10..110 with an advance of 40 gives anchor 60 and offset −20, so the
        // text starts at 40.
        anchorX = (rect.left + rect.right) / 2.0;
        offsetX = -extents.x_advance / 2.0;
    }
    else if (align == TextAlign::Right)
    {
        anchorX = rect.right;
        offsetX = -extents.x_advance;
    }
    cairo_translate(cr, anchorX, rect.top);
    // Negated because cairo's positive rotation turns clockwise on a y-down surface.
    cairo_rotate(cr, -orientationDegrees * M_PI / 180.0);
    // cairo places text by its baseline, which lies one ascent below the top of the cell.
    cairo_move_to(cr, offsetX, font.Ascent());
    cairo_show_text(cr, utf8.c_str());
    cairo_destroy(cr);
    cairo_surface_flush(bitmap.Surface());
}
