// Sizes shared by several panels of the 720 x 650 editor, chosen so that every text fits its box
// and nothing runs off the editor or over a neighbouring control.
#pragma once

namespace EditorLayout
{
constexpr int kWidth = 720;
constexpr int kHeight = 650;
constexpr int kTrackCount = 4;
constexpr const char* kTrackLetters[kTrackCount] = {"A", "B", "C", "D"};

// A track letter in the 24-pixel orange style: one glyph, one line of that size.
constexpr int kLetterWidth = 24;
constexpr int kLetterHeight = 30;
} // namespace EditorLayout
