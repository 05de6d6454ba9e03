// One audio input channel of the plug-in base. mSlot is this channel's entry in the array of
// input pointers handed to ProcessBlock; an unconnected channel aims it at its zero-filled
// scratch buffer.
#pragma once

#include <vector>

struct IInputChannel
{
    bool mConnected = false;
    double** mSlot = nullptr;
    std::vector<double> mScratch; // block-size long
};
