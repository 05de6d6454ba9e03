#include "engine/LoopChannel.h"

#include <cmath>

namespace sovel
{

void LoopChannel::JumpAhead(double samples) noexcept
{
    if (mCycleLength <= 0 || !std::isfinite(samples))
        return;
    const double rate = mEffectiveRate;
    // After one whole pass over every cycle (and, ping-ponging, back again, where each of the
    // two reflections plays one sample more) the head is where it started, so only the
    // remainder needs playing out.
    const double pass = double(mTotalLength > 0 ? mTotalLength : mCycleLength);
    const double period = (mPingPong ? 2.0 * pass + 2.0 : pass) / rate;
    double remaining = std::fmod(samples, period);
    if (remaining < 0.0)
        remaining += period;
    // The feedback state is what has been heard, not where the head is: a jump keeps it.
    const double decay = mDecay;
    // Each step runs to the next wrap or reflection; a period holds at most two of each per cycle.
    for (int steps = 6 * mMultiplyCount + 6; remaining > 0.0 && steps > 0; --steps)
    {
        const bool backwards = mReverse;
        WrapIfPastEnd(backwards);
        // As in playing, the sample on which the head reflects still steps the old way.
        const bool reflected = mReverse != backwards;
        const double room = backwards ? mPlayPosition - mWindowStart : mWindowEnd - mPlayPosition;
        const double toWrap = reflected ? 1.0 : (room > 0.0 ? std::floor(room / rate) + 1.0 : 1.0);
        const double run = toWrap < remaining ? toWrap : remaining;
        mPlayPosition += backwards ? -run * rate : run * rate;
        remaining -= run;
    }
    mDecay = decay;
    UpdateGain();
    UpdateDisplayPosition();
}

} // namespace sovel
