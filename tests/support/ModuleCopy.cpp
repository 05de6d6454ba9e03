#include "tests/support/ModuleCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
    std::string folder = (fs::temp_directory_path() / "sovel-module-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
    {
        ADD_FAILURE() << "no temporary folder";
        return;
    }
    mFolder = folder;
    const fs::path module = fs::path(modulePath);
    const fs::path copy = fs::path(mFolder) / module.filename();
    fs::copy_file(module, copy);
    std::ofstream(fs::path(mFolder) / kMapFileName, std::ios::binary) << mapText;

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
    if (mModule != nullptr)
    {
        dlclose(mModule);
    }
    if (!mFolder.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
}
