// Writes a cairo image surface as PNG, with a message for the user on failure.
#pragma once

#include <cairo.h>

#include <string>

class PngFile
{
  public:
    static bool Write(cairo_surface_t* surface, const std::string& path, std::string& error);
};
