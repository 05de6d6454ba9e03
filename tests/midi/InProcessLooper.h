// One looper instance made in this process through the module's own factory, opened and resumed
// the way a host does, and closed with effClose. Used by the tests that need the Doravo itself
// and by the fuzz targets.
#pragma once

#include "core/Doravo.h"
#include "core/EffectFactory.h"

class InProcessLooper
{
  public:
    static constexpr int kMaxFrames = 1024;
    static constexpr int kOutputs = 8;

    // A host that answers nothing but its version.
    static intptr_t SilentHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
    {
        return opcode == audioMasterVersion ? kVstVersion : 0;
    }

    explicit InProcessLooper(audioMasterCallback host = &SilentHost)
    {
        mEffect = CreateEffect(host);
        if (mEffect != nullptr)
        {
            Dispatch(effOpen);
            Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
            Dispatch(effSetBlockSize, 0, kMaxFrames);
            Dispatch(effMainsChanged, 0, 1);
        }
    }
    ~InProcessLooper()
    {
        if (mEffect != nullptr)
        {
            Dispatch(effClose);
        }
    }
    InProcessLooper(const InProcessLooper&) = delete;
    InProcessLooper& operator=(const InProcessLooper&) = delete;

    // Null when no instance could be made.
    AEffect* Effect() { return mEffect; }
    Doravo& Plug() { return *static_cast<Doravo*>(mEffect->object); }

    intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f)
    {
        return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
    }
    // Through the host's set-parameter call.
    void Set(int index, float normalized) { mEffect->setParameter(mEffect, index, normalized); }

    // One double-precision block of frames (1 to kMaxFrames) with a constant input.
    void Process(int frames, double input)
    {
        for (double& sample : mIn)
        {
            sample = input;
        }
        double* inputs[2] = {mIn, mIn};
        double* outputs[kOutputs];
        for (int c = 0; c < kOutputs; ++c)
        {
            outputs[c] = mOut[c];
        }
        mEffect->processDoubleReplacing(mEffect, inputs, outputs, frames);
    }

  private:
    AEffect* mEffect = nullptr;
    double mIn[kMaxFrames] = {};
    double mOut[kOutputs][kMaxFrames] = {};
};
