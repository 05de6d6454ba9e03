// The built module as a host loads it: both entry points make a working looper.
#include "plugin/VstAbi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace
{
using EntryPoint = AEffect* (*)(audioMasterCallback);

intptr_t SilentHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

TEST(Module, BothEntryPointsMakeAWorkingLooper)
{
    void* module = dlopen(SOVEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    for (const char* name : {"VSTPluginMain", "main"})
    {
        auto entry = reinterpret_cast<EntryPoint>(dlsym(module, name));
        ASSERT_NE(entry, nullptr) << name;
        AEffect* effect = entry(&SilentHost);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_EQ(effect->magic, kEffectMagic);
        EXPECT_EQ(effect->numParams, 139);
        EXPECT_EQ(effect->numInputs, 2);
        EXPECT_EQ(effect->numOutputs, 8);
        EXPECT_EQ(effect->numPrograms, 6);
        char text[64] = {};
        effect->dispatcher(effect, effGetEffectName, 0, 0, text, 0.0f);
        EXPECT_STREQ(text, "Sovel");
        effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
        effect->dispatcher(effect, effSetBlockSize, 0, 256, nullptr, 0.0f);
        effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
        effect->setParameter(effect, 4, 1.0f); // Play

        // Single precision, as many hosts process: the dry input fades in on bus 1.
        std::vector<float> inputs[2], outputs[8];
        float* in[2];
        float* out[8];
        for (int c = 0; c < 2; ++c)
        {
            inputs[c].assign(256, 0.5f);
            in[c] = inputs[c].data();
        }
        for (int c = 0; c < 8; ++c)
        {
            outputs[c].assign(256, 0.0f);
            out[c] = outputs[c].data();
        }
        for (int block = 0; block < 200; ++block)
        {
            effect->processReplacing(effect, in, out, 256);
        }
        EXPECT_NEAR(outputs[0][255], 0.5f, 1e-3f) << name;
        EXPECT_NEAR(outputs[1][255], 0.5f, 1e-3f) << name;
        EXPECT_EQ(outputs[2][255], 0.0f) << name;
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    }
    dlclose(module);
}
} // namespace
