// Cuts bytes into the lines of a text file, the one way the settings file and the MIDI map are
// read: a line feed ends a line, carriage returns are dropped wherever they are (so a lone one
// joins two lines), only the first kLineChars bytes of a line are kept (the rest is consumed), a
// last line without a line feed still counts, and a NUL byte is kept, so the line reads as
// ending there. Bytes outside 7-bit ASCII are kept, or end the line like a line feed.
#pragma once

#include <cstdio>

class LineReader
{
  public:
    static constexpr int kLineChars = 128;

    enum class NonAscii
    {
        kKeep,
        // The MIDI map: a byte-order mark or stray binary never glues itself to a name.
        kEndsLine,
    };

    explicit LineReader(NonAscii nonAscii) : mNonAscii(nonAscii) {}

    // Reads the next line of a file the caller owns into Line(). False at the end of the file
    // or for a null file.
    bool ReadLine(std::FILE* file);
    // Feeds one byte; true when it ended a line, which Line() then holds.
    bool Put(unsigned char byte);
    // The end of the input: true when a line without a line feed remains, which Line() then
    // holds; else Line() is empty.
    bool Finish();
    const char* Line() const { return mLine; }

  private:
    NonAscii mNonAscii;
    bool mStarted = false;  // bytes of the current line were fed
    bool mComplete = false; // Line() holds a finished line; the next byte starts a new one
    int mLength = 0;
    char mLine[kLineChars + 1] = {};
};
