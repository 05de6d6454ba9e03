// Splits the lines of a settings file into a key and a value:
//   key  value        ; comment
// Tokens are separated by blanks; a value with blanks is quoted with " or '.
#pragma once

#include "commands/TextFileReader.h"

class ConfigurationFileReader : public TextFileReader
{
  public:
    static constexpr int kKeyChars = 40;
    static constexpr int kValueChars = 512;

    // Fills Key() and Value() from the next line with a non-empty key. False at the end of the
    // file or when no file is open.
    bool NextEntry();
    const char* Key() const { return mKey; }
    const char* Value() const { return mValue; }

  private:
    char mKey[kKeyChars + 1] = {};
    char mValue[kValueChars + 1] = {};
};
