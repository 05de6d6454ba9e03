// Where the two optional text files ("Doravo.ini", "SovelMidiMap.ini") are looked for: the
// user's configuration folder first, because a module installed system-wide sits in a folder
// the user cannot write, then beside the module.
#pragma once

#include <string>

class UserConfigFolder
{
  public:
    // $XDG_CONFIG_HOME/sovel when that variable holds an absolute path, else $HOME/.config/sovel
    // (the password database's home when HOME is unset); empty when neither is known.
    static std::string Folder();
    // The folder, a separator and fileName; empty when the folder is unknown or the result would
    // be longer than ModuleFolder::kMaxPathChars.
    static std::string PathOf(const char* fileName);
    // The file to read: the copy in the configuration folder when it exists, else the one
    // beside the module (which may not exist either); empty when neither path is known.
    static std::string FindFile(const char* fileName);
    // Creates the configuration folder and any missing parents. False when it cannot.
    static bool Create();
};
