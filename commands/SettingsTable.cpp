/*
 * Keeps a list of known settings, each with its text and the integer parsed from it. Load
 * overwrites known entries from a configuration file and ignores unknown keys, so Add must run
 * first for every key that should be read.
 */
#include "commands/SettingsTable.h"

#include "commands/ConfigurationFileReader.h"

#include <climits>
#include <cstring>

void SettingsTable::Add(const char* key, const char* value)
{
    SettingEntry entry;
    entry.key = key;
    entry.value = value;
    entry.integerValue = IntegerFromText(value);
    mEntries.push_back(std::move(entry));
}

const SettingEntry* SettingsTable::Find(const char* key) const
{
    for (const SettingEntry& entry : mEntries)
    {
        if (entry.key == key)
        {
            return &entry;
        }
    }
    return nullptr;
}

SettingEntry* SettingsTable::FindEntry(const char* key)
{
    // Reuses the const lookup. The cast is sound because this overload is only reachable on a
    // non-const table.
    return const_cast<SettingEntry*>(static_cast<const SettingsTable*>(this)->Find(key));
}

void SettingsTable::Load(const char* path)
{
    ConfigurationFileReader reader;
    if (!reader.Open(path))
    {
        return;
    }
    while (reader.NextEntry())
    {
        if (SettingEntry* entry = FindEntry(reader.Key()))
        {
            entry->value = reader.Value();
            entry->integerValue = IntegerFromText(reader.Value());
        }
    }
}

int SettingsTable::IntegerFromText(const char* text)
{
    while (*text == ' ' || *text == '\t')
    {
        ++text;
    }
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
    {
        ++text;
    }
    long long magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        magnitude = magnitude * 10 + (*text - '0');
        // Capping at INT_MAX + 1 keeps long digit runs from overflowing. It still lets the most
        // negative int come out exact, while a positive result is clipped to INT_MAX on return.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
        {
            magnitude = static_cast<long long>(INT_MAX) + 1;
        }
    }
    const long long value = negative ? -magnitude : magnitude;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
