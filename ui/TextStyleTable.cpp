/*
 * Holds the editor's text styles as a fixed table of id, size, colour, weight and alignment, and
 * builds an IText in one font from the entry whose id matches.
 */
#include "ui/TextStyleTable.h"

namespace TextStyleTable
{
namespace
{
constexpr char kFont[] = "Arial";
const IColor kOrange(255, 240, 163, 77);
const IColor kWhite(255, 255, 255, 255);
const IColor kGrey(255, 127, 127, 127);
const IColor kLabelGrey(255, 200, 200, 200);
} // namespace

// Ids 0 to 10 are written as bare numbers; lookup matches the id field rather than the array
// position, so entries may appear in any order.
const Entry kEntries[kCount] = {
    {0, 24, kOrange, IText::kStyleNormal, IText::kAlignLeft},
    {1, 20, kWhite, IText::kStyleNormal, IText::kAlignCenter},
    {2, 20, kWhite, IText::kStyleNormal, IText::kAlignLeft},
    {3, 18, kWhite, IText::kStyleNormal, IText::kAlignLeft},
    {4, 16, kWhite, IText::kStyleNormal, IText::kAlignLeft},
    {5, 16, kWhite, IText::kStyleNormal, IText::kAlignCenter},
    {6, 14, kWhite, IText::kStyleNormal, IText::kAlignLeft},
    {7, 14, kOrange, IText::kStyleNormal, IText::kAlignLeft},
    {8, 14, kGrey, IText::kStyleNormal, IText::kAlignLeft},
    {9, 14, kWhite, IText::kStyleNormal, IText::kAlignCenter},
    {10, 14, kWhite, IText::kStyleNormal, IText::kAlignRight},
    {kSmallLabel, 10, kLabelGrey, IText::kStyleBold, IText::kAlignLeft},
    {kSmallOrangeLabel, 10, kOrange, IText::kStyleBold, IText::kAlignLeft},
};

IText StyleOf(int id)
{
    for (const Entry& entry : kEntries)
    {
        if (entry.id == id)
        {
            return IText(entry.size, entry.colour, kFont, entry.style, entry.align);
        }
    }
    // An unmatched id, such as a negative one or 13, falls back to the framework defaults with
    // centre alignment.
    return IText(IText::kDefaultSize, IText::kDefaultColor, kFont, IText::kStyleNormal,
                 IText::kAlignCenter);
}
} // namespace TextStyleTable
