// The `info` command's report: the effect record, every parameter, the programs, the pins and
// the plug-in's can-do answers. Plain "key: value" lines and one line per parameter
// ("param <index> name=… label=… display=… value=…"), stable for scripts to grep.
#pragma once

#include "PluginHost.h"

#include <ostream>

class InfoReport
{
  public:
    static void Print(const PluginHost& host, std::ostream& out);

  private:
    static void PrintPins(const PluginHost& host, std::ostream& out, bool inputs);
};
