#pragma once

#include <cmath>

namespace sovel
{

// Clamps a caller's value into lo..hi; false (and `out` untouched) when it is not finite, so
// setters can ignore NaN and infinities instead of letting them reach the audio.
inline bool ClampFinite(double value, double lo, double hi, double& out) noexcept
{
    if (!std::isfinite(value))
        return false;
    out = value < lo ? lo : (value > hi ? hi : value);
    return true;
}

inline double Clamp(double value, double lo, double hi) noexcept
{
    return value < lo ? lo : (value > hi ? hi : value);
}

} // namespace sovel
