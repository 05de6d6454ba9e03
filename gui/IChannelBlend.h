// How a drawing operation combines with what is already there. A missing blend (null) means
// kBlendNone with weight 1.
#pragma once

#include <cstdint>

struct IChannelBlend
{
    enum Method : int32_t
    {
        kBlendNone = 0,       // over, using the source's alpha
        kBlendClobber = 1,    // plain copy
        kBlendAdd = 2,        // additive, using the source's alpha
        kBlendColorDodge = 3, // colour dodge, using the source's alpha
    };

    Method mMethod = kBlendNone;
    float mWeight = 1.0f; // the operation's opacity, 0..1

    IChannelBlend() = default;
    IChannelBlend(Method method, float weight = 1.0f) : mMethod(method), mWeight(weight) {}
};
