// The user's own configuration folder for the plug-in: $XDG_CONFIG_HOME/sovel/, or
// ~/.config/sovel/ when that variable is unset or not an absolute path. A module installed
// system-wide sits in a folder the user cannot write; what the user changes lives here.
#pragma once

#include <string>

class ConfigFolder
{
  public:
    // The folder, a separator and fileName; empty when neither variable gives a folder.
    static std::string PathOf(const char* fileName);
};
