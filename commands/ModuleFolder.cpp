#include "commands/ModuleFolder.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

namespace
{
char gModulePath[PATH_MAX];

// The module's file as the loader names it may be relative to the directory the host had at
// load time, so it is resolved once, while the module is loaded.
__attribute__((constructor)) void RememberModulePath()
{
    Dl_info info{};
    // Any address inside this module names the module's file, whichever program loaded it.
    if (dladdr(reinterpret_cast<void*>(&RememberModulePath), &info) == 0 ||
        info.dli_fname == nullptr || realpath(info.dli_fname, gModulePath) == nullptr)
    {
        gModulePath[0] = '\0';
    }
}
} // namespace

std::string ModuleFolder::PathOf(const char* fileName)
{
    if (gModulePath[0] == '\0')
    {
        return {};
    }
    return PathBeside(gModulePath, fileName);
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
