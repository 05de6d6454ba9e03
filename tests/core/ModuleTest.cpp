// The built module as a host loads it: both entry points make independent instances that show a
// host the looper's identity and process audio.
#include "plugin/IPlugBase.h"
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

// What a host reads before it opens the instance.
void ExpectLooperIdentity(AEffect* effect)
{
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->numParams, 139);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 8);
    EXPECT_EQ(effect->numPrograms, 6);
    EXPECT_EQ(effect->uniqueID, FourCharCode("qmSv"));
    EXPECT_EQ(effect->version, 10000);
    const int32_t required =
        effFlagsCanReplacing | effFlagsCanDoubleReplacing | effFlagsCanMono | effFlagsProgramChunks;
    EXPECT_EQ(effect->flags & required, required);
    EXPECT_EQ(effect->flags & effFlagsIsSynth, 0);

    char text[kVstMaxVendorStrLen] = {};
    EXPECT_EQ(effect->dispatcher(effect, effGetEffectName, 0, 0, text, 0.0f), 1);
    EXPECT_STREQ(text, "Sovel");
    EXPECT_EQ(effect->dispatcher(effect, effGetVendorString, 0, 0, text, 0.0f), 1);
    EXPECT_STREQ(text, "Quillmere");
    EXPECT_EQ(
        effect->dispatcher(effect, effCanDo, 0, 0, const_cast<char*>("receiveVstMidiEvent"), 0.0f),
        1);
    EXPECT_EQ(effect->dispatcher(effect, effIdentify, 0, 0, nullptr, 0.0f), kEffectIdentify);
}

// Single precision, as many hosts process, with Play on: the dry input fades in on bus 1 and the
// other buses stay silent.
void ExpectDryInputOnTheFirstBus(AEffect* effect)
{
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher(effect, effSetBlockSize, 0, 256, nullptr, 0.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    effect->setParameter(effect, 4, 1.0f); // Play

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
    EXPECT_NEAR(outputs[0][255], 0.5f, 1e-3f);
    EXPECT_NEAR(outputs[1][255], 0.5f, 1e-3f);
    EXPECT_EQ(outputs[2][255], 0.0f);
}

TEST(Module, BothEntryPointsMakeIndependentWorkingLoopers)
{
    // Loaded once and never unloaded: a sanitizer build's module registers runtime data at load
    // time that unloading does not free, which would read as a leak of ours.
    static void* const module = dlopen(SOVEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    for (const char* name : {"VSTPluginMain", "main"})
    {
        SCOPED_TRACE(name);
        auto entry = reinterpret_cast<EntryPoint>(dlsym(module, name));
        ASSERT_NE(entry, nullptr);
        AEffect* first = entry(&SilentHost);
        AEffect* second = entry(&SilentHost);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        EXPECT_NE(first->object, second->object);
        ExpectLooperIdentity(first);
        ExpectDryInputOnTheFirstBus(first);
        first->dispatcher(first, effClose, 0, 0, nullptr, 0.0f);
        second->dispatcher(second, effClose, 0, 0, nullptr, 0.0f);
    }
}
} // namespace
