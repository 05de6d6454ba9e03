// Loads the built module as a host does and checks what a host sees first.
#include "plugin/IPlugBase.h"
#include "plugin/VstAbi.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

namespace
{
using EntryPoint = AEffect* (*)(audioMasterCallback);

// Answers zero to every host callback, so the module runs against a host that reports nothing.
intptr_t SilentHost(AEffect*, int32_t, int32_t, intptr_t, void*, float)
{
    return 0;
}

class Module : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loaded once and never unloaded: a sanitizer build's module registers runtime data at
        // load time that unloading does not free, which would read as a leak of ours.
        static void* const handle = dlopen(SOVEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        // The static handle is shared by all tests. Each test copies it and fails with the
        // loader's message if loading failed.
        mHandle = handle;
        ASSERT_NE(mHandle, nullptr) << dlerror();
    }

    EntryPoint Entry(const char* name)
    {
        // A symbol the module does not export gives null, which the caller asserts on.
        return reinterpret_cast<EntryPoint>(dlsym(mHandle, name));
    }

    void* mHandle = nullptr;
};
} // namespace

TEST_F(Module, BothEntryPointsMakeIndependentInstances)
{
    // Both exported names must build a new effect on each call, with separate plug-in objects.
    for (const char* name : {"VSTPluginMain", "main"})
    {
        const EntryPoint entry = Entry(name);
        ASSERT_NE(entry, nullptr) << name;
        AEffect* first = entry(SilentHost);
        AEffect* second = entry(SilentHost);
        ASSERT_NE(first, nullptr) << name;
        ASSERT_NE(second, nullptr) << name;
        EXPECT_NE(first, second);
        EXPECT_NE(first->object, second->object);

        EXPECT_EQ(first->magic, kEffectMagic) << name;
        EXPECT_EQ(first->numParams, 139);
        EXPECT_EQ(first->numInputs, 2);
        EXPECT_EQ(first->numOutputs, 8);
        EXPECT_EQ(first->numPrograms, 6);
        EXPECT_EQ(first->uniqueID, FourCharCode("qmSv"));
        EXPECT_EQ(first->version, 10000);
        // Only the bits that must be set are checked here, along with the synth bit, which must be
        // clear.
        const int32_t required = effFlagsCanReplacing | effFlagsCanDoubleReplacing |
                                 effFlagsCanMono | effFlagsProgramChunks;
        EXPECT_EQ(first->flags & required, required);
        EXPECT_EQ(first->flags & effFlagsIsSynth, 0);

        // One buffer sized by the vendor-string limit serves both the name query and the vendor
        // query.
        char text[kVstMaxVendorStrLen] = {};
        EXPECT_EQ(first->dispatcher(first, effGetEffectName, 0, 0, text, 0.0f), 1);
        EXPECT_STREQ(text, "Sovel");
        EXPECT_EQ(first->dispatcher(first, effGetVendorString, 0, 0, text, 0.0f), 1);
        EXPECT_STREQ(text, "Quillmere");
        EXPECT_EQ(first->dispatcher(first, effCanDo, 0, 0, const_cast<char*>("receiveVstMidiEvent"),
                                    0.0f),
                  1);
        EXPECT_EQ(first->dispatcher(first, effIdentify, 0, 0, nullptr, 0.0f), kEffectIdentify);

        // Each entry call built its own instance, so both are closed.
        first->dispatcher(first, effClose, 0, 0, nullptr, 0.0f);
        second->dispatcher(second, effClose, 0, 0, nullptr, 0.0f);
    }
}
