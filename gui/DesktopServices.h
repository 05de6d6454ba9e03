// What the editor asks of the desktop beyond its window: a file dialog, a colour chooser,
// opening a web address, and where the host and the plug-in live. Dialogs run an external
// chooser (zenity) and opening uses xdg-open when they are installed; without them every
// question is answered as if cancelled.
#pragma once

#include <string>

namespace DesktopServices
{
// Directory of the file, with a trailing '/'; empty for an empty path.
std::string DirectoryOf(const std::string& path);
// The running executable's directory, or empty.
std::string HostDirectory();
// The directory of the module that holds this code, or empty.
std::string PluginDirectory();

// Blocks until the user chose (path set) or cancelled (path empty). save asks before
// overwriting.
void ChooseFile(std::string& path, bool save, const std::string& directory);
// Blocks until the user chose a folder (path set) or cancelled (path empty).
void ChooseFolder(std::string& path, const std::string& title);
// On OK replaces red, green and blue and returns true.
bool ChooseColor(int& red, int& green, int& blue, const std::string& title);
// Yes/No question; false when it cannot be asked.
bool AskYesNo(const std::string& title, const std::string& question);
void ShowMessage(const std::string& title, const std::string& text);
// Opens the address in the desktop's browser; false if that could not be started.
bool OpenAddress(const std::string& url);
} // namespace DesktopServices
