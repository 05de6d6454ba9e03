// The editor's size step, chosen in the editor's menu and kept in the settings file.
#include "core/Doravo.h"

#include "commands/ModuleFolder.h"
#include "commands/SettingsFileWriter.h"
#include "commands/UserConfigFolder.h"
#include "gui/EditorScale.h"

#include <string>

namespace
{
constexpr char kScaleKey[] = "EditorScale";
constexpr char kSettingsFile[] = "Doravo.ini";
} // namespace

void Doravo::ApplyEditorScale()
{
    const SettingEntry* setting = mSettings.Find(kScaleKey);
    const int percent = setting != nullptr ? setting->integerValue : 0;
    if (IEditorSurface* graphics = GetGraphics())
    {
        graphics->SetInitialScale(EditorScale::IsChoice(percent) ? percent : 0);
    }
}

void Doravo::EditorScaleChosen(int percent)
{
    // Every instance opened from now on starts at this size. A file that cannot be written
    // leaves the choice for this editor only.
    SettingsFileWriter::Set(UserConfigFolder::PathOf(kSettingsFile), kScaleKey,
                            std::to_string(percent), ModuleFolder::PathOf(kSettingsFile));
}
