// One program: its name and the parameter values saved into it (in memory only).
#pragma once

#include "plugin/IStateChunk.h"

struct IPresetSlot
{
    static constexpr int kNameSize = 256;

    bool mInitialized = false;
    char mName[kNameSize] = {};
    IStateChunk mState;
};
