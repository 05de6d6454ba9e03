// Sets one setting in a settings file, keeping every other line and comment as it was: the
// first line whose key is the setting's becomes "key value", or the line is added at the end.
// A missing file starts as a copy of a template (the defaults beside the module), so the user's
// copy keeps their comments. The file is replaced at once (a temporary file renamed over it) and
// its folder is made when missing. File work: never on the audio thread, never under the
// plug-in lock.
#pragma once

#include <string>

class SettingsFileWriter
{
  public:
    // False (and the file as it was) when the file cannot be written.
    static bool Set(const std::string& path, const char* key, const std::string& value,
                    const std::string& templatePath);
};
