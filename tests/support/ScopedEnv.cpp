/*
 * Saves a variable's value, if any, at construction and puts it back, or removes it, at
 * destruction; a null value unsets it.
 */
#include "tests/support/ScopedEnv.h"

#include <cstdlib>

ScopedEnv::ScopedEnv(const char* name) : mName(name)
{
    if (const char* old = std::getenv(name))
    {
        mOld = old;
        mHadOld = true;
    }
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : ScopedEnv(name)
{
    value != nullptr ? setenv(name, value, 1) : unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    mHadOld ? setenv(mName, mOld.c_str(), 1) : unsetenv(mName);
}
