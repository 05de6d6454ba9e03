/*
 * Copies a built module and the map text into a fresh folder, loads the copy and finds
 * VSTPluginMain; each failure adds a test failure and leaves the entry null.
 */
#include "tests/support/ModuleCopy.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>

namespace
{
constexpr char kMapFileName[] = "SovelMidiMap.ini";
}

ModuleCopy::ModuleCopy(const std::string& modulePath, const std::string& mapText)
{
    namespace fs = std::filesystem;
    // TempFolder has already reported the failure; mEntry stays null.
    if (mFolder.Path().empty())
    {
        return;
    }
    const fs::path module = fs::path(modulePath);
    const std::string copy = mFolder.File(module.filename().string());
    fs::copy_file(module, copy);
    std::ofstream(mFolder.File(kMapFileName), std::ios::binary) << mapText;

    mModule = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (mModule == nullptr)
    {
        ADD_FAILURE() << dlerror();
        return;
    }
    mEntry = reinterpret_cast<EntryPoint>(dlsym(mModule, "VSTPluginMain"));
    if (mEntry == nullptr)
    {
        ADD_FAILURE() << "no VSTPluginMain";
    }
}

ModuleCopy::~ModuleCopy()
{
    // mFolder is destroyed after this body, so the copy is unloaded before its file goes.
    if (mModule != nullptr)
    {
        dlclose(mModule);
    }
}
