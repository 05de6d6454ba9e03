// The map file on disk: which copy is read, and the user's copy rewritten when a binding is
// learned or forgotten. Blocking file work: GUI thread (or any thread but the audio thread), never
// with the plug-in lock held.
#pragma once

#include <functional>
#include <string>

namespace MidiMapFile
{
inline constexpr char kFileName[] = "SovelMidiMap.ini";

// The copy in the user's configuration folder when there is one, else the one beside the module.
std::string ReadPath();
// The copy in the user's configuration folder (which may not exist yet).
std::string UserPath();

// Rewrites the user's copy as edit(current text) says. The current text is the user's copy, or,
// before there is one, the copy beside the module (empty without either). The configuration
// folder is created when missing; the new text goes to a temporary file that then replaces the
// old one, so a reader sees the old file or the new one, never a part. Instances (in this process
// or others) take turns through a lock on the folder, so none loses another's change. False
// when the folder or the file cannot be written; the old file is then untouched.
bool Update(const std::function<std::string(const std::string& current)>& edit);
} // namespace MidiMapFile
