/*
 * Saves a cairo surface to a PNG file and turns a cairo failure into a message naming the path.
 */
#include "PngFile.h"

bool PngFile::Write(cairo_surface_t* surface, const std::string& path, std::string& error)
{
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
    {
        error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}
