/*
 * Builds a cairo toy font face from family, slant and weight, then measures it once to find the em
 * size and ascent that give the requested pixel height. The destructor releases the face.
 */
#include "draw/TextFont.h"

#include <algorithm>
#include <cairo.h>

TextFont::TextFont(const char* family, int pixelHeight, bool bold, bool italic)
    : mFamily(family ? family : ""), mBold(bold), mItalic(italic),
      mFace(cairo_toy_font_face_create(mFamily.c_str(),
                                       italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                       bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL)),
      mPixelHeight(std::max(pixelHeight, 1))
{
    // Measure the face, unhinted and large enough for exact figures, to turn the cell height
    // into an em size.
    constexpr double kProbeSize = 100.0;
    cairo_matrix_t size;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&size, kProbeSize, kProbeSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* probe = cairo_scaled_font_create(mFace, &size, &identity, options);
    cairo_font_extents_t extents{};
    cairo_scaled_font_extents(probe, &extents);
    cairo_scaled_font_destroy(probe);
    cairo_font_options_destroy(options);
    // Cell height per em: ascent 90 and descent 25 at size 100 give 1.15, so a 23-pixel font gets
    // em 20 and ascent 18.
    const double cell = (extents.ascent + extents.descent) / kProbeSize;
    // A face that reports no extents falls back to em = pixel height and an ascent of 80 % of it.
    mEmSize = cell > 0.0 ? mPixelHeight / cell : mPixelHeight;
    mAscent = cell > 0.0 ? extents.ascent / kProbeSize * mEmSize : mPixelHeight * 0.8;
}

TextFont::~TextFont()
{
    cairo_font_face_destroy(mFace);
}
