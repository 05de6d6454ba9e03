// A private copy of a built module, loaded: the copy sits in a fresh folder together with a
// given MIDI map file, so an instance made from it reads that map the way it would beside a
// host's plug-in folder. The folder goes when the copy does; instances must be closed first.
#pragma once

#include "plugin/VstAbi.h"
#include "tests/support/TempFolder.h"

#include <string>

class ModuleCopy
{
  public:
    using EntryPoint = AEffect* (*)(audioMasterCallback);

    ModuleCopy(const std::string& modulePath, const std::string& mapText);
    ~ModuleCopy();
    ModuleCopy(const ModuleCopy&) = delete;
    ModuleCopy& operator=(const ModuleCopy&) = delete;

    // The copy's VSTPluginMain; null (with a test failure added) when it could not be made.
    EntryPoint Entry() const { return mEntry; }

  private:
    TempFolder mFolder{"sovel-module"};
    void* mModule = nullptr;
    EntryPoint mEntry = nullptr;
};
