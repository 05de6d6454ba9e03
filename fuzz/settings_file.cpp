// Bytes as the settings file "Doravo.ini", read into a table of known keys.
#include "commands/SettingsTable.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// The reader opens files by path, so every input is written to this process's own file; a
// RAM-backed folder keeps that cheap.
const std::string& ScratchPath()
{
    static const std::string path = []
    {
        const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : P_tmpdir;
        return std::string(folder) + "/sovel-fuzz-settings-" + std::to_string(getpid()) + ".ini";
    }();
    return path;
}

void RemoveScratch()
{
    std::remove(ScratchPath().c_str());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool cleanupRegistered = std::atexit(RemoveScratch) == 0;
    (void)cleanupRegistered;
    std::FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (file == nullptr)
    {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    SettingsTable settings;
    settings.Add("PresetFolder", "");
    settings.Add("PresetFolder", "second");
    settings.Add("Tracks", "4");
    settings.Load(ScratchPath().c_str());
    for (const char* key : {"PresetFolder", "Tracks", "Missing"})
    {
        if (const SettingEntry* entry = settings.Find(key))
        {
            SettingsTable::IntegerFromText(entry->value.c_str());
        }
    }
    return 0;
}
