// One legal input/output channel configuration, as read from the channel-I/O string.
#pragma once

#include <cstdint>

struct IChannelPair
{
    int32_t mInputs = 0;
    int32_t mOutputs = 0;
};
