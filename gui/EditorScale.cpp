#include "gui/EditorScale.h"

#include <algorithm>

namespace EditorScale
{
bool IsChoice(int percent)
{
    return std::find(kChoices.begin(), kChoices.end(), percent) != kChoices.end();
}

int FromDpi(double dotsPerInch)
{
    // Midway between the 96 dpi that 100 % is drawn for and the density of each larger step.
    if (!(dotsPerInch > 120.0))
    {
        return 100;
    }
    return dotsPerInch > 168.0 ? 200 : 150;
}
} // namespace EditorScale
