// The plug-in's settings: known keys with their text and integer values, filled from the
// settings file beside the module. Only keys added beforehand are accepted from the file.
#pragma once

#include <string>
#include <vector>

struct SettingEntry
{
    std::string key;
    std::string value;
    int integerValue = 0;
};

class SettingsTable
{
  public:
    void Add(const char* key, const char* value);
    // Exact, case-sensitive match; the first entry in list order. Null when there is none.
    const SettingEntry* Find(const char* key) const;
    // Reads the file at path (silently nothing when it is missing or unreadable). For every line
    // whose key is known the entry takes the line's value; the last line for a key wins.
    void Load(const char* path);

    // Decimal integer at the start of text (after blanks and a sign), saturated to the int range;
    // 0 when the text does not start with a number.
    static int IntegerFromText(const char* text);

  private:
    SettingEntry* FindEntry(const char* key);
    std::vector<SettingEntry> mEntries;
};
