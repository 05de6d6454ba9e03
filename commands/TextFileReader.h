// Reads a text file line by line into a fixed line buffer. Owns the open file.
#pragma once

#include <cstdio>

class TextFileReader
{
  public:
    static constexpr int kLineChars = 128;

    TextFileReader() = default;
    virtual ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // False when the path is empty or the file cannot be opened.
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return mFile != nullptr; }

    // Reads the next line into Line(): carriage returns are dropped, the line feed ends the line,
    // only the first kLineChars characters are kept (the rest of the line is consumed). A last
    // line without a line feed still counts. False at the end of the file or with no file open.
    bool ReadLine();
    const char* Line() const { return mLine; }

  private:
    std::FILE* mFile = nullptr;
    char mLine[kLineChars + 1] = {};
};
