#include "commands/ModuleFolder.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

std::string ModuleFolder::PathOf(const char* fileName)
{
    Dl_info info{};
    // Any address inside this module names the module's file, whichever program loaded it.
    if (dladdr(reinterpret_cast<void*>(&ModuleFolder::PathOf), &info) == 0 ||
        info.dli_fname == nullptr)
    {
        return {};
    }
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved) == nullptr)
    {
        return {};
    }
    return PathBeside(resolved, fileName);
}

std::string ModuleFolder::PathBeside(const std::string& modulePath, const char* fileName)
{
    const std::size_t slash = modulePath.rfind('/');
    if (slash == std::string::npos)
    {
        return {};
    }
    std::string path = modulePath.substr(0, slash + 1) + fileName;
    if (path.size() > kMaxPathChars)
    {
        return {};
    }
    return path;
}
