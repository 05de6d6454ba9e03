// Files that live beside the plug-in module ("Doravo.ini", "SovelMidiMap.ini").
#pragma once

#include <string>

class ModuleFolder
{
  public:
    static constexpr std::size_t kMaxPathChars = 1024;

    // The module's folder, a separator and fileName; empty when the module's own path cannot be
    // found or the result would be longer than kMaxPathChars.
    static std::string PathOf(const char* fileName);
    // The same for an explicit module file path (the part after its last '/' is replaced).
    static std::string PathBeside(const std::string& modulePath, const char* fileName);
};
