/*
 * Builds a path in the user's settings folder from XDG_CONFIG_HOME, falling back to HOME.
 */
#include "commands/ConfigFolder.h"

#include <cstdlib>

std::string ConfigFolder::PathOf(const char* fileName)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
    {
        return std::string(config) + "/sovel/" + fileName;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
    {
        return std::string(home) + "/.config/sovel/" + fileName;
    }
    // If both are unset or relative, callers get an empty string rather than a relative path.
    return {};
}
