/*
 * Finds and makes the per-user configuration folder. It uses XDG_CONFIG_HOME when that is
 * absolute, else the home folder's .config, with the home taken from HOME or the password
 * database. FindFile prefers a regular file there and falls back to the path beside the module.
 */
#include "commands/UserConfigFolder.h"

#include "commands/ModuleFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr char kFolderName[] = "sovel";

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
    {
        return home;
    }
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r needs storage from the caller for the entry's strings. When 4096 bytes are too
    // few the call fails and the home stays unknown.
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
    {
        return found->pw_dir;
    }
    return {};
}

bool IsFile(const std::string& path)
{
    struct stat info = {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace

std::string UserConfigFolder::Folder()
{
    // Relative values are to be ignored, as if unset.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
    {
        return std::string(config) + "/" + kFolderName;
    }
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.config/" + kFolderName;
}

std::string UserConfigFolder::PathOf(const char* fileName)
{
    const std::string folder = Folder();
    if (folder.empty())
    {
        return {};
    }
    std::string path = folder + "/" + fileName;
    // An over-long path counts as unknown rather than being cut.
    return path.size() > ModuleFolder::kMaxPathChars ? std::string() : path;
}

std::string UserConfigFolder::FindFile(const char* fileName)
{
    std::string path = PathOf(fileName);
    // Falls back when the user's copy is missing or not a regular file, or when its path is
    // unknown.
    return IsFile(path) ? path : ModuleFolder::PathOf(fileName);
}

bool UserConfigFolder::Create()
{
    const std::string folder = Folder();
    if (folder.empty())
    {
        return false;
    }
    // Each missing level in turn; one that exists already (or appears meanwhile) is fine.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1))
    {
        // For "/home/u/.config/sovel" the levels are "/home", "/home/u", "/home/u/.config" and
        // then the whole path. The search starts at 1 to skip the root's slash.
        const std::string level = folder.substr(0, slash);
        if (mkdir(level.c_str(), 0755) != 0 && errno != EEXIST)
        {
            return false;
        }
        if (slash == std::string::npos)
        {
            break;
        }
    }
    struct stat info = {};
    // A plain file at the path also gives EEXIST, so only this check tells a folder apart.
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
