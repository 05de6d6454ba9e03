/*
 * Splits bytes into lines one byte at a time. ReadLine feeds a file's bytes to Put until a line
 * ends, and Finish hands over a last line that has no line feed at the end of the input.
 */
#include "commands/LineReader.h"

namespace
{
constexpr unsigned char kFirstNonAscii = 0x80;
} // namespace

bool LineReader::ReadLine(std::FILE* file)
{
    if (file != nullptr)
    {
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        {
            if (Put(static_cast<unsigned char>(c)))
            {
                return true;
            }
        }
    }
    return Finish();
}

bool LineReader::Put(unsigned char byte)
{
    if (mComplete)
    {
        // A finished line stays readable until the next byte arrives, which starts a new line at
        // length 0.
        mComplete = false;
        mLength = 0;
    }
    mStarted = true;
    if (byte == '\n' || (byte >= kFirstNonAscii && mNonAscii == NonAscii::kEndsLine))
    {
        mLine[mLength] = '\0';
        mStarted = false;
        mComplete = true;
        return true;
    }
    if (byte != '\r' && mLength < kLineChars)
    {
        mLine[mLength++] = static_cast<char>(byte);
    }
    return false;
}

bool LineReader::Finish()
{
    if (!mStarted)
    {
        mComplete = false;
        mLength = 0;
        mLine[0] = '\0';
        return false;
    }
    mLine[mLength] = '\0';
    mStarted = false;
    mComplete = true;
    return true;
}
