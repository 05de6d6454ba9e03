// A fresh folder in the system's temporary folder, removed with everything in it when the object
// goes: tests write files there, never into the user's folders.
#pragma once

#include <string>

class TempFolder
{
  public:
    // The folder's name starts with `prefix`. Path() is empty, and a test failure is added, when
    // no folder could be made.
    explicit TempFolder(const char* prefix = "sovel");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return mPath; }
    // The path of `name` inside the folder.
    std::string File(const std::string& name) const { return mPath + "/" + name; }

  private:
    std::string mPath;
};
