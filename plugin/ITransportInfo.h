// The host's transport as TransportInfo reports it; each field keeps its default when the host
// leaves it out or gives an unusable value.
#pragma once

struct ITransportInfo
{
    double mSamplePosition = -1.0;
    double mTempo = 120.0;
    double mPpqPosition = -1.0;
    double mBarStart = -1.0;
    double mCycleStart = -1.0;
    double mCycleEnd = -1.0;
    int mNumerator = 4;
    int mDenominator = 4;
    bool mPlaying = false;
    bool mCycleActive = false;
    // The host reported a usable ppq position, tempo, bar start and time signature together.
    bool mMusicalTime = false;
};
