/*
 * Parses map lines by hand, character by character. ParseLine takes the name as the first run of
 * non-blank characters, cuts the line at ";" and hands the rest to ParseMapBinding.
 * ParseMapBinding reads the kind, the number and an optional channel.
 */
#include "core/MidiMapReader.h"

#include <algorithm>
#include <cstring>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

const char* SkipBlanks(const char* text)
{
    while (IsBlank(*text))
    {
        ++text;
    }
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The first four digits of the run at text count; the rest of the run is skipped.
const char* ReadNumber(const char* text, int& number)
{
    // The number stays at or below 9999 and cannot overflow. No digits give 0, so "12345" reads as
    // 1234 and a bare "cc" as controller 0.
    number = 0;
    for (int digits = 0; IsDigit(*text); ++text, ++digits)
    {
        if (digits < 4)
        {
            number = number * 10 + (*text - '0');
        }
    }
    return text;
}
} // namespace

bool MidiMapReader::ReadMapLine()
{
    while (mLines.ReadLine(mFile))
    {
        if (ParseLine(mLines.Line()))
        {
            return true;
        }
    }
    return false;
}

bool MidiMapReader::ParseLine(const char* line)
{
    const char* text = SkipBlanks(line);
    const char* comment = std::strchr(text, ';');
    const char* end = comment != nullptr ? comment : text + std::strlen(text);
    int length = 0;
    while (text < end && !IsBlank(*text))
    {
        if (length < kNameChars)
        {
            mName[length++] = *text;
        }
        ++text;
    }
    mName[length] = '\0';
    char binding[kLineBytes + 1];
    // Only the text before the comment is copied, up to kLineBytes, so ParseMapBinding never sees
    // a ";". For "Wet cc 7:2 ; vol" the name is "Wet" and the binding " cc 7:2 ".
    const auto bindingChars =
        std::min<std::size_t>(static_cast<std::size_t>(end - text), kLineBytes);
    std::memcpy(binding, text, bindingChars);
    binding[bindingChars] = '\0';
    ParseMapBinding(binding);
    return mKind != MidiBindingKind::None;
}

void MidiMapReader::ParseMapBinding(const char* text)
{
    text = SkipBlanks(text);
    // Reset so that a line without a number or channel does not keep the previous line's values.
    mNumber = 0;
    mChannel = 0;
    if ((text[0] == 'c' || text[0] == 'C') && (text[1] == 'c' || text[1] == 'C'))
    {
        mKind = MidiBindingKind::Controller;
        text = ReadNumber(SkipBlanks(text + 2), mNumber);
    }
    else if (text[0] == 'k' || text[0] == 'K')
    {
        mKind = MidiBindingKind::Note;
        text = ReadNumber(SkipBlanks(text + 1), mNumber);
    }
    else
    {
        mKind = MidiBindingKind::None;
        return;
    }
    text = SkipBlanks(text);
    // Anything after the number other than ":" is ignored. A ":" without digits leaves channel 0,
    // which ChannelMask turns into every channel.
    if (*text == ':')
    {
        ReadNumber(SkipBlanks(text + 1), mChannel);
    }
}
