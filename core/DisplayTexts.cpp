/*
 * Turns gains, pans, pool block counts, the record data rate and mean-square levels into read-out
 * text or a meter position. Each text goes through snprintf into the caller's fixed buffer, so a
 * long result is cut short rather than overrunning it.
 */
#include "core/DisplayTexts.h"

#include <cmath>
#include <cstdio>

namespace DisplayTexts
{
namespace
{
constexpr double kBytesPerBlock = 16400.0;
constexpr double kBytesPerGig = 1073741824.0;
constexpr double kBytesPerMeg = 1048576.0;
constexpr double kDbPerNeper = 8.685889638065037; // 20 / ln(10)
} // namespace

void Gain(char (&out)[kTextChars], double gain)
{
    // NaN, infinities and zero all fail this test and show "-inf dB". A gain of 0.5 gives ln 0.5 x
    // 8.686 = -6.02, shown as "-6.0 dB".
    if (gain > 0.0 && std::isfinite(gain))
    {
        double db = std::log(gain) * kDbPerNeper;
        // A unity level that reaches us through a single-precision host value lies a hair
        // below 1: show it as 0.0 dB, not -0.0 dB.
        if (db < 0.0 && db > -0.05)
        {
            db = 0.0;
        }
        std::snprintf(out, sizeof out, "%.*lf dB", 1, db);
    }
    else
    {
        std::snprintf(out, sizeof out, "-inf dB");
    }
}

void Pan(char (&out)[kTextChars], double pan)
{
    // A pan of 0.75 gives 0.25 x 200, shown as "50% R". Exactly 0.5 shows "C", and so does NaN,
    // which fails both tests.
    if (pan > 0.5)
    {
        std::snprintf(out, sizeof out, "%.0lf%% R", (pan - 0.5) * 200.0);
    }
    else if (pan < 0.5)
    {
        std::snprintf(out, sizeof out, "%.0lf%% L", (0.5 - pan) * 200.0);
    }
    else
    {
        std::snprintf(out, sizeof out, "C");
    }
}

void MemoryInUse(char (&out)[kTextChars], long long totalBlocks)
{
    const double bytes = static_cast<double>(totalBlocks) * kBytesPerBlock;
    // 100 blocks make 1,640,000 bytes, shown as "1.56 Meg".
    if (bytes >= kBytesPerGig)
    {
        std::snprintf(out, sizeof out, "%.2lf Gig", bytes / kBytesPerGig);
    }
    else
    {
        std::snprintf(out, sizeof out, "%.2lf Meg", bytes / kBytesPerMeg);
    }
}

void DataRate(char (&out)[kTextChars], double sampleRate, double recordRate)
{
    std::snprintf(out, sizeof out, "%.2lf Meg/Sec",
                  recordRate * sampleRate * 2.0 * 8.0 / kBytesPerMeg);
}

double MeterValue(double meanSquare)
{
    if (!(meanSquare > 0.0))
    {
        return 0.0;
    }
    const double db = 10.0 * std::log10(meanSquare);
    if (!(db > -90.0))
    {
        return 0.0;
    }
    if (!(db > -60.0))
    {
        return 0.1111111111111111;
    }
    // -30 dB lands at 0.5 and 0 dB at 1. A level above 0 dB goes past 1.
    return (db + 60.0) * 0.016666666666666666;
}
} // namespace DisplayTexts
