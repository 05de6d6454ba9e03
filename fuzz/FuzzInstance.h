// One looper instance made in-process for a fuzz input, opened and resumed the way a host does,
// with a host that answers nothing. Destroyed with effClose.
#pragma once

#include "core/EffectFactory.h"

class FuzzInstance
{
  public:
    static constexpr int kMaxFrames = 1024;

    FuzzInstance()
    {
        mEffect = CreateEffect(&FuzzInstance::Host);
        if (mEffect != nullptr)
        {
            Dispatch(effOpen);
            Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
            Dispatch(effSetBlockSize, 0, kMaxFrames);
            Dispatch(effMainsChanged, 0, 1);
        }
    }
    ~FuzzInstance()
    {
        if (mEffect != nullptr)
        {
            Dispatch(effClose);
        }
    }
    FuzzInstance(const FuzzInstance&) = delete;
    FuzzInstance& operator=(const FuzzInstance&) = delete;

    AEffect* Effect() { return mEffect; }

    intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f)
    {
        return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
    }

    // One double-precision block of frames (at most kMaxFrames) with a constant input.
    void Process(int frames, double input)
    {
        for (double& sample : mIn)
        {
            sample = input;
        }
        double* inputs[2] = {mIn, mIn};
        double* outputs[8];
        for (int c = 0; c < 8; ++c)
        {
            outputs[c] = mOut[c];
        }
        mEffect->processDoubleReplacing(mEffect, inputs, outputs, frames);
    }

  private:
    static intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
    {
        return opcode == audioMasterVersion ? kVstVersion : 0;
    }

    AEffect* mEffect = nullptr;
    double mIn[kMaxFrames] = {};
    double mOut[8][kMaxFrames] = {};
};
