// The module's exported entry points: one looper instance per call.
#include "core/EffectFactory.h"

extern "C" __attribute__((visibility("default"))) AEffect*
VSTPluginMain(audioMasterCallback hostCallback)
{
    return CreateEffect(hostCallback);
}

// Older hosts look for "main"; C++ reserves that name, so the symbol is given by the assembler.
extern "C" __attribute__((visibility("default"))) AEffect*
MainEntry(audioMasterCallback hostCallback) __asm__("main");

AEffect* MainEntry(audioMasterCallback hostCallback)
{
    return VSTPluginMain(hostCallback);
}
