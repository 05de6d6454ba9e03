#include "core/EffectFactory.h"

#include "core/Doravo.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace
{
std::mutex& EntryLock()
{
    static std::mutex entryLock;
    return entryLock;
}
} // namespace

AEffect* CreateEffect(audioMasterCallback hostCallback)
{
    std::lock_guard<std::mutex> lock(EntryLock());
    Doravo* plug = nullptr;
    try
    {
        plug = new (std::nothrow) Doravo(hostCallback);
    }
    catch (...)
    {
        // Nothing may cross into the host: a construction that fails yields no instance.
        return nullptr;
    }
    if (plug == nullptr)
    {
        return nullptr;
    }
    plug->EnsureDefaultPreset();
    AEffect* effect = plug->GetAEffect();
    effect->numPrograms = std::max(effect->numPrograms, 1);
    return effect;
}
