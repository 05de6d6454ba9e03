// The editor's text styles by id: size in pixels, colour, weight/slant and alignment, all in
// "Arial".
#pragma once

#include "gui/IText.h"

namespace TextStyleTable
{
constexpr int kCount = 13;
// Small bold labels beside the footer's switches, in the background's label colours.
constexpr int kSmallLabel = 11;
constexpr int kSmallOrangeLabel = 12;

struct Entry
{
    int id;
    int size;
    IColor colour;
    IText::Style style;
    IText::Align align;
};

extern const Entry kEntries[kCount];

// The style of an id; an id not in the table gets size 14, the framework's default colour and
// centre alignment.
IText StyleOf(int id);
} // namespace TextStyleTable
