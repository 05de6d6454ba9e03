// The three commands of sovel-host. Each returns the process exit code: 0 success,
// 1 a failure (loading, files, the plug-in refusing something).
#pragma once

#include "HostOptions.h"

class HostCommands
{
  public:
    static int Info(const HostOptions& options);
    static int Render(const HostOptions& options);
    static int Editor(const HostOptions& options);
};
