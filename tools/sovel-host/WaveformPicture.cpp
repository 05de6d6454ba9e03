/*
 * Renders an AudioBuffer as a PNG by drawing with cairo on an in-memory RGB surface. It paints a
 * dark background and the title, then gives each channel a lane with second ticks, a centre line,
 * second labels and a min/max bar for every pixel column. The surface goes to PngFile::Write once
 * drawing is done and is released afterwards, whether or not the write succeeded.
 */
#include "WaveformPicture.h"

#include "PngFile.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kWidth = 1200;
constexpr int kLaneHeight = 160;
constexpr int kTitleHeight = 28;
constexpr double kLaneMargin = 6.0;
} // namespace

bool WaveformPicture::Write(const std::string& path, const AudioBuffer& audio,
                            const std::string& title, std::string& error)
{
    // The picture has at least one lane of height, so a buffer without channels still yields a
    // valid picture holding only the title.
    const int lanes = std::max(1, audio.ChannelCount());
    const int height = kTitleHeight + lanes * kLaneHeight;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.09, 0.10, 0.12);
    cairo_paint(cr);

    cairo_set_source_rgb(cr, 0.85, 0.87, 0.90);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14.0);
    cairo_move_to(cr, 8.0, 19.0);
    cairo_show_text(cr, title.c_str());

    const int64_t frames = audio.Frames();
    const double seconds = double(frames) / audio.sampleRate;
    for (int lane = 0; lane < audio.ChannelCount(); ++lane)
    {
        const double top = kTitleHeight + lane * kLaneHeight + kLaneMargin;
        const double half = (kLaneHeight - 2.0 * kLaneMargin) / 2.0;
        const double centre = top + half;
        cairo_set_source_rgb(cr, 0.14, 0.15, 0.18);
        cairo_rectangle(cr, 0.0, top, kWidth, 2.0 * half);
        cairo_fill(cr);
        // One-second ticks.
        cairo_set_source_rgb(cr, 0.24, 0.26, 0.30);
        cairo_set_line_width(cr, 1.0);
        // Ticks sit only at whole seconds, excluding 0 and the end; with 10 s of audio one falls
        // every 120 pixels.
        for (int s = 1; s < seconds; ++s)
        {
            // The half-pixel offset centres the one-pixel line on a pixel column so that it is not
            // smeared over two.
            const double x = std::floor(s / seconds * kWidth) + 0.5;
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x, top + 2.0 * half);
        }
        cairo_move_to(cr, 0.0, centre + 0.5);
        cairo_line_to(cr, kWidth, centre + 0.5);
        // One stroke draws the ticks and the centre line together.
        cairo_stroke(cr);
        // Second labels, spaced so that they never crowd each other.
        const int labelStep = seconds <= 12 ? 1 : seconds <= 30 ? 2 : seconds <= 70 ? 5 : 10;
        cairo_set_source_rgb(cr, 0.45, 0.48, 0.54);
        cairo_set_font_size(cr, 10.0);
        for (int s = labelStep; s < seconds; s += labelStep)
        {
            const std::string label = std::to_string(s) + "s";
            cairo_move_to(cr, std::floor(s / seconds * kWidth) + 3.0, top + 11.0);
            cairo_show_text(cr, label.c_str());
        }

        const std::vector<double>& samples = audio.channels[static_cast<size_t>(lane)];
        cairo_set_source_rgb(cr, lane % 2 ? 0.95 : 0.35, lane % 2 ? 0.62 : 0.78,
                             lane % 2 ? 0.25 : 0.95);
        for (int x = 0; x < kWidth && frames > 0; ++x)
        {
            // Column x covers the frames from frames*x/1200 up to frames*(x+1)/1200; 10 s at 48000
            // Hz gives 400 frames per column.
            const int64_t begin = frames * x / kWidth;
            // With fewer frames than columns the range could be empty, so each column reads at
            // least one sample.
            const int64_t end = std::max(begin + 1, frames * (x + 1) / kWidth);
            // Starting both at 0 keeps the centre line inside every bar.
            double low = 0.0;
            double high = 0.0;
            for (int64_t i = begin; i < end && i < frames; ++i)
            {
                low = std::min(low, samples[static_cast<size_t>(i)]);
                high = std::max(high, samples[static_cast<size_t>(i)]);
            }
            // Samples beyond full scale are limited to the lane's edges.
            low = std::max(low, -1.0);
            high = std::min(high, 1.0);
            cairo_rectangle(cr, x, centre - high * half, 1.0, std::max(1.0, (high - low) * half));
        }
        // All the column rectangles of a lane are filled in one call.
        cairo_fill(cr);
    }
    // The context is released first; the surface outlives it and is destroyed only after
    // PngFile::Write.
    cairo_destroy(cr);
    const bool written = PngFile::Write(surface, path, error);
    cairo_surface_destroy(surface);
    return written;
}
