// The editor's size steps. Controls, hit rectangles and every layout keep the editor's own
// coordinates (720 x 650 at 100 %); only the drawing surface and the window work in scaled
// pixels, so a scale changes how sharp and how big the editor is, never what a control does.
#pragma once

#include <array>

namespace EditorScale
{
constexpr int kDefault = 100;
constexpr std::array<int, 3> kChoices = {100, 150, 200};

// A coordinate or size at percent, rounded half up. Every edge of a rectangle goes through
// this on its own, so rectangles that touch at 100 % touch at every scale.
constexpr int Scaled(int value, int percent)
{
    const long long product = static_cast<long long>(value) * percent;
    return static_cast<int>(product >= 0 ? (product + 50) / 100 : -((-product + 49) / 100));
}

// The editor coordinate of a window pixel: the one whose scaled area holds it.
constexpr int Unscaled(int pixel, int percent)
{
    const long long product = static_cast<long long>(pixel) * 100;
    return static_cast<int>(product >= 0 ? product / percent
                                         : -((-product + percent - 1) / percent));
}

// Resource ids of the images drawn for a larger scale (the artwork generator's img/<percent>/):
// percent x kScaledIdStep + the image's own id, which stays below kScaledIdStep.
constexpr int kScaledIdStep = 100000;

constexpr int ResourceId(int id, int percent)
{
    return percent == kDefault ? id : percent * kScaledIdStep + id;
}

bool IsChoice(int percent);
// The step for a screen of dotsPerInch: 100 % up to 120 dpi, 150 % up to 168, then 200 %.
// A value of 0 or less (unknown) gives 100 %.
int FromDpi(double dotsPerInch);
} // namespace EditorScale
