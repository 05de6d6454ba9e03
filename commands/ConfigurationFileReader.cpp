/*
 * Reads key/value entries on top of TextFileReader's lines. Each line is copied, cut at its first
 * ';', and split into two tokens. Lines that yield no key are skipped.
 */
#include "commands/ConfigurationFileReader.h"

#include <cstring>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Copies the token at text into out (at most limit characters kept, the rest consumed) and
// returns the position after it.
const char* ReadToken(const char* text, char* out, int limit)
{
    while (IsBlank(*text))
    {
        ++text;
    }
    int length = 0;
    auto keep = [&](char c)
    {
        if (length < limit)
        {
            out[length++] = c;
        }
    };
    // A quoted token runs to the matching quote or to the end of the line. An empty pair of quotes
    // gives an empty token, so a quoted empty key skips the line.
    if (*text == '"' || *text == '\'')
    {
        const char quote = *text++;
        while (*text != '\0' && *text != quote)
        {
            keep(*text++);
        }
        if (*text == quote)
        {
            ++text;
        }
    }
    else
    {
        while (*text != '\0' && !IsBlank(*text))
        {
            keep(*text++);
        }
    }
    out[length] = '\0';
    return text;
}
} // namespace

bool ConfigurationFileReader::NextEntry()
{
    while (ReadLine())
    {
        char line[kLineChars + 1];
        // It works on a copy, so the ';' cut leaves Line() as it was read.
        std::memcpy(line, Line(), sizeof line);
        if (char* comment = std::strchr(line, ';'))
        {
            *comment = '\0';
        }
        const char* rest = ReadToken(line, mKey, kKeyChars);
        // Anything after the value token is ignored: "gain 0.5 extra" gives key gain and value
        // 0.5.
        ReadToken(rest, mValue, kValueChars);
        if (mKey[0] != '\0')
        {
            return true;
        }
    }
    // Cleared so that Key() and Value() read empty once the entries run out.
    mKey[0] = '\0';
    mValue[0] = '\0';
    return false;
}
