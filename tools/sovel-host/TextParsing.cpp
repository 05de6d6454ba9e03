/*
 * Small string helpers for the host's text input: splitting a line into words or separator fields,
 * and parsing whole strings as numbers with std::from_chars. from_chars ignores the locale and
 * rejects leading whitespace. Each parser writes its output only when the entire text is consumed,
 * so a failed parse leaves the caller's value untouched.
 */
#include "TextParsing.h"

#include <charconv>
#include <cmath>

namespace TextParsing
{
std::vector<std::string> SplitWords(std::string_view text)
{
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < text.size())
    {
        // Carriage returns count as blanks too, so lines with CRLF endings split the same way as
        // LF ones.
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r'))
        {
            ++pos;
        }
        size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r')
        {
            ++end;
        }
        // The span is empty only at the end of the text, for example after trailing blanks, which
        // therefore add no word.
        if (end > pos)
        {
            words.emplace_back(text.substr(pos, end - pos));
        }
        pos = end;
    }
    return words;
}

std::vector<std::string> SplitOn(std::string_view text, char separator)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find(separator, start);
        // A substr length of npos takes the rest. So "a::b" gives "a", "", "b", and an empty text
        // gives one empty field.
        fields.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
        {
            return fields;
        }
        start = end + 1;
    }
}

bool ParseDouble(std::string_view text, double& out)
{
    if (text.empty())
    {
        return false;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan"; the isfinite test turns them away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    {
        return false;
    }
    out = value;
    return true;
}

bool ParseInt(std::string_view text, int64_t& out)
{
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value out of range reports result_out_of_range, so numbers that are too large fail instead
    // of wrapping.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return false;
    }
    out = value;
    return true;
}

bool ParseByte(std::string_view text, int& out)
{
    int base = 10;
    // The prefix is stripped only when digits may follow it, so "0xff" parses in base 16 as 255.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        text.remove_prefix(2);
        base = 16;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The range is checked after parsing: "256" and "-1" parse but are rejected.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > 255)
    {
        return false;
    }
    out = value;
    return true;
}

std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        // ASCII letters only; other bytes, including UTF-8 sequences, pass through unchanged.
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}
} // namespace TextParsing
