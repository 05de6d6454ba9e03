/*
 * Opens and closes the file behind the line reader. Open closes any previous file first, so one
 * reader can be reused.
 */
#include "commands/TextFileReader.h"

TextFileReader::~TextFileReader()
{
    Close();
}

bool TextFileReader::Open(const char* path)
{
    Close();
    if (path == nullptr || path[0] == '\0')
    {
        return false;
    }
    mFile = std::fopen(path, "r");
    return mFile != nullptr;
}

void TextFileReader::Close()
{
    if (mFile != nullptr)
    {
        std::fclose(mFile);
        mFile = nullptr;
    }
}
