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

bool TextFileReader::ReadLine()
{
    mLine[0] = '\0';
    if (mFile == nullptr)
    {
        return false;
    }
    int length = 0;
    bool readAny = false;
    for (int c = std::fgetc(mFile); c != EOF; c = std::fgetc(mFile))
    {
        readAny = true;
        if (c == '\n')
        {
            break;
        }
        if (c != '\r' && length < kLineChars)
        {
            mLine[length++] = static_cast<char>(c);
        }
    }
    mLine[length] = '\0';
    return readAny;
}
