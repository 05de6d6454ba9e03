// The module's exported entry points: one plug-in instance per call.
#include "plugin/IPlugVST.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace
{
// Makes one instance; the only line that names the plug-in class.
IPlugVST* CreatePlug(audioMasterCallback hostCallback)
{
    return new (std::nothrow)
        IPlugVST(hostCallback, 139, "1-1 2-2 2-4 2-6 2-8", 6, "Sovel", "", "Quillmere", 0x10000,
                 FourCharCode("qmSv"), FourCharCode("qmlr"), 0, true, false, false);
}

// Instances are created one at a time, whichever thread the host calls from.
std::mutex& EntryLock()
{
    static std::mutex entryLock;
    return entryLock;
}
} // namespace

extern "C" __attribute__((visibility("default"))) AEffect*
VSTPluginMain(audioMasterCallback hostCallback)
{
    std::lock_guard<std::mutex> lock(EntryLock());
    IPlugVST* plug = nullptr;
    try
    {
        plug = CreatePlug(hostCallback);
    }
    catch (...)
    {
        return nullptr;
    }
    if (!plug)
    {
        return nullptr;
    }
    plug->EnsureDefaultPreset();
    AEffect* effect = plug->GetAEffect();
    effect->numPrograms = std::max(effect->numPrograms, 1);
    return effect;
}

// Older hosts look for "main"; C++ reserves that name, so the symbol is given by the assembler.
extern "C" __attribute__((visibility("default"))) AEffect*
MainEntry(audioMasterCallback hostCallback) __asm__("main");

AEffect* MainEntry(audioMasterCallback hostCallback)
{
    return VSTPluginMain(hostCallback);
}
