// Reads a text file line by line (LineReader, keeping bytes outside 7-bit ASCII). Owns the open
// file.
#pragma once

#include "commands/LineReader.h"

#include <cstdio>

class TextFileReader
{
  public:
    static constexpr int kLineChars = LineReader::kLineChars;

    TextFileReader() = default;
    virtual ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // False when the path is empty or the file cannot be opened.
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return mFile != nullptr; }

    // Reads the next line into Line() (at most kLineChars bytes). False at the end of the file
    // or with no file open.
    bool ReadLine() { return mLines.ReadLine(mFile); }
    const char* Line() const { return mLines.Line(); }

  private:
    std::FILE* mFile = nullptr;
    LineReader mLines{LineReader::NonAscii::kKeep};
};
