// Locale-independent parsing of the small text formats the host reads (scripts, options).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TextParsing
{
// Splits on blanks and tabs; empty fields are dropped.
std::vector<std::string> SplitWords(std::string_view text);
// Splits on one separator character; empty fields are kept.
std::vector<std::string> SplitOn(std::string_view text, char separator);
// The whole text must be a number; no leading "+", no trailing characters.
bool ParseDouble(std::string_view text, double& out);
bool ParseInt(std::string_view text, int64_t& out);
// Decimal or "0x" hexadecimal.
bool ParseByte(std::string_view text, int& out);
std::string Lowercase(std::string_view text);
} // namespace TextParsing
