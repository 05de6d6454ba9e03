// One-pole smoother of the master level, advanced twice per audio block. The block's master
// factor is the product of the two steps, so a settled smoother gives level^2.
#pragma once

struct OutputSmoother
{
    double coefficient = 0.99;
    double step = 1.0 - 0.99;
    double state = 0.0;

    void Restart(double decay)
    {
        coefficient = decay;
        step = 1.0 - decay;
        state = 0.0;
    }

    // Returns the master factor of this block.
    double Advance(double target) noexcept
    {
        const double s1 = coefficient * state + step * target;
        const double s2 = coefficient * s1 + step * target;
        state = s2;
        return s1 * s2;
    }
};
