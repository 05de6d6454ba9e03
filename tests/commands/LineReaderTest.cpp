// The one line reader of both text files: line ends, long lines, NUL and bytes outside 7-bit
// ASCII, read from a file as the settings and MIDI map readers do.
#include "commands/LineReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;
using NonAscii = LineReader::NonAscii;

struct LineCase
{
    const char* what;
    std::string bytes;
    NonAscii nonAscii;
    Lines lines;
};

Lines ReadAll(const std::string& bytes, NonAscii nonAscii)
{
    std::string copy = bytes; // fmemopen needs a writable buffer
    std::FILE* file = copy.empty() ? std::tmpfile() : fmemopen(copy.data(), copy.size(), "r");
    Lines lines;
    if (file == nullptr)
    {
        ADD_FAILURE() << "no file";
        return lines;
    }
    LineReader reader(nonAscii);
    while (reader.ReadLine(file))
    {
        lines.emplace_back(reader.Line()); // a NUL ends the line as C text sees it
    }
    EXPECT_STREQ(reader.Line(), "") << "after the last line";
    EXPECT_FALSE(reader.ReadLine(file)) << "at the end, again";
    std::fclose(file);
    return lines;
}

const std::string kLong(LineReader::kLineChars, 'x');
const std::string kBom = "\xEF\xBB\xBF";

class LineReaderCases : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(LineReaderCases, CutsTheBytesIntoLines)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(ReadAll(c.bytes, c.nonAscii), c.lines) << c.what;
}

const LineCase kCases[] = {
    {"nothing", "", NonAscii::kKeep, {}},
    {"line feeds", "a b\n\nc\n", NonAscii::kKeep, {"a b", "", "c"}},
    {"CR LF", "a\r\nb\r\n", NonAscii::kEndsLine, {"a", "b"}},
    {"a lone CR joins", "a\rb\r", NonAscii::kKeep, {"ab"}},
    {"last line without a line feed", "a\nb", NonAscii::kKeep, {"a", "b"}},
    {"only a CR at the end", "a\n\r", NonAscii::kKeep, {"a", ""}},
    {"over-long line kept to its start", kLong + "yz\nnext", NonAscii::kKeep, {kLong, "next"}},
    {"non-ASCII ends an over-long line",
     kLong + "\x80y\nz",
     NonAscii::kEndsLine,
     {kLong, "y", "z"}},
    {"NUL cuts the line", std::string("a\0b\nc", 5), NonAscii::kKeep, {"a", "c"}},
    {"NUL cuts the line (ending)", std::string("a\0b\nc", 5), NonAscii::kEndsLine, {"a", "c"}},
    {"non-ASCII kept", kBom + "k\xC3\xA9y\n", NonAscii::kKeep, {kBom + "k\xC3\xA9y"}},
    {"non-ASCII ends lines",
     kBom + "k\xC3\xA9y\n",
     NonAscii::kEndsLine,
     {"", "", "", "k", "", "y"}},
    {"non-ASCII at the very end", "a\xFF", NonAscii::kEndsLine, {"a"}},
};

INSTANTIATE_TEST_SUITE_P(Bytes, LineReaderCases, ::testing::ValuesIn(kCases));

// The MIDI map's write-back feeds a line it holds in memory byte by byte: the same lines.
TEST(LineReader, FeedingBytesGivesTheLinesOfTheFile)
{
    for (const LineCase& c : kCases)
    {
        LineReader reader(c.nonAscii);
        Lines lines;
        for (const char byte : c.bytes)
        {
            if (reader.Put(static_cast<unsigned char>(byte)))
                lines.emplace_back(reader.Line());
        }
        if (reader.Finish())
            lines.emplace_back(reader.Line());
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(LineReader, NoFileGivesNoLine)
{
    LineReader reader(NonAscii::kKeep);
    EXPECT_FALSE(reader.ReadLine(nullptr));
    EXPECT_STREQ(reader.Line(), "");
}
} // namespace
