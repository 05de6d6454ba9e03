// A sample countdown that fires at most once per audio block and restarts from its full period
// (not from the overshoot).
#pragma once

struct RefreshTimer
{
    int period = 32;
    int countdown = 32;

    void SetPeriod(int samples)
    {
        period = samples;
        countdown = samples;
    }

    bool Advance(int frames) noexcept
    {
        countdown -= frames;
        if (countdown > 0)
        {
            return false;
        }
        countdown = period;
        return true;
    }
};
