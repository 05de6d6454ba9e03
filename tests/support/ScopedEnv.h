// An environment variable set (or unset, for a null value) for the object's life, then restored
// to what it was, present or not.
#pragma once

#include <string>

class ScopedEnv
{
  public:
    // Only remembers the variable: the test may change it freely until it is restored.
    explicit ScopedEnv(const char* name);
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* mName;
    std::string mOld;
    bool mHadOld = false;
};
