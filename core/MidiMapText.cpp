/*
 * Rewrites map text line by line. WithBinding splits the text at line feeds and asks BindsKey
 * whether the reader would take each line as the binding being changed. It rebuilds the text with
 * that line replaced, removed or appended, and copies every other line unchanged.
 */
#include "core/MidiMapText.h"

#include <vector>

namespace
{
// Whether the physical line (without its line feed) binds the key. It is cut into the lines the
// reader makes of it.
bool BindsKey(const std::string& line, MidiBindingKind kind, int number, int onlyParameter,
              const MidiMap::ParameterLookup& lookup)
{
    // The reader gets no file; only ParseLine is used, on the pieces the LineReader cuts from the
    // line. A physical line that the file reader would split, for example at a byte of 0x80 or
    // above, binds the key if any of its pieces does.
    MidiMapReader reader(nullptr);
    LineReader pieces(MidiMapReader::kNonAscii);
    auto check = [&]
    {
        if (!reader.ParseLine(pieces.Line()) || reader.Kind() != kind || reader.Number() != number)
        {
            return false;
        }
        const int parameter = lookup(reader.Name());
        return parameter >= 0 && (onlyParameter < 0 || parameter == onlyParameter);
    };
    for (const char c : line)
    {
        if (pieces.Put(static_cast<unsigned char>(c)) && check())
        {
            return true;
        }
    }
    return pieces.Finish() && check();
}

// The comment of a line, from its ";" (with the blanks before it), or nothing.
std::string CommentOf(const std::string& line)
{
    std::size_t semicolon = line.find(';');
    if (semicolon == std::string::npos)
    {
        return {};
    }
    std::size_t start = semicolon;
    while (start > 0 && (line[start - 1] == ' ' || line[start - 1] == '\t'))
    {
        --start;
    }
    std::string comment = line.substr(start);
    if (!comment.empty() && comment.back() == '\r')
    {
        comment.pop_back();
    }
    // With no blank before ";" one space is added so the comment does not join newLine: "Wet cc
    // 7;vol" gives " ;vol".
    return start == semicolon ? " " + comment : comment;
}
} // namespace

std::string MidiMapText::WithBinding(const std::string& text, MidiBindingKind kind, int number,
                                     const std::string& newLine, int onlyParameter,
                                     const MidiMap::ParameterLookup& lookup)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    // The line end for new lines is taken from the first line only; lines kept as they were still
    // hold their own "\r".
    const bool crlf = !lines.empty() && !lines.front().empty() && lines.front().back() == '\r';
    const std::string lineEnd = crlf ? "\r\n" : "\n";

    std::string result;
    bool placed = false;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        const bool last = i + 1 == lines.size();
        if (BindsKey(line, kind, number, onlyParameter, lookup))
        {
            // Later binding lines are dropped, and so are all of them when newLine is empty.
            if (placed || newLine.empty())
            {
                continue;
            }
            placed = true;
            result += newLine + CommentOf(line) + lineEnd;
            continue;
        }
        result += line;
        // The last line keeps whatever end it had; a new line after it needs one.
        if (!last || text.back() == '\n')
        {
            result += '\n';
        }
        else if (!placed && !newLine.empty())
        {
            result += lineEnd;
        }
    }
    // For empty text this is the whole result: newLine and a line feed.
    if (!placed && !newLine.empty())
    {
        result += newLine + lineEnd;
    }
    return result;
}
