// One audio output channel of the plug-in base. mSlot is this channel's entry in the array of
// output pointers handed to ProcessBlock. For single-precision host calls the plug-in writes
// into mScratch and the adapter copies it to mHostBuffer afterwards.
#pragma once

#include <vector>

struct IOutputChannel
{
    bool mConnected = false;
    double** mSlot = nullptr;
    float* mHostBuffer = nullptr; // the current block's destination, or null
    std::vector<double> mScratch; // block-size long
};
