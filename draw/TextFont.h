// A font resolved through fontconfig by family name, sized by its character height in pixels
// (ascent plus descent), as a text style gives it.
#pragma once

#include <string>

typedef struct _cairo_font_face cairo_font_face_t;

class TextFont
{
  public:
    TextFont(const char* family, int pixelHeight, bool bold, bool italic);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    cairo_font_face_t* Face() const { return mFace; }
    // The cairo font size (em) that gives the requested character height.
    double EmSize() const { return mEmSize; }
    // Distance from the top of the character cell to the baseline, in pixels.
    double Ascent() const { return mAscent; }
    int PixelHeight() const { return mPixelHeight; }
    const std::string& Family() const { return mFamily; }
    bool Bold() const { return mBold; }
    bool Italic() const { return mItalic; }

  private:
    std::string mFamily;
    bool mBold;
    bool mItalic;
    cairo_font_face_t* mFace;
    int mPixelHeight;
    double mEmSize = 0.0;
    double mAscent = 0.0;
};
