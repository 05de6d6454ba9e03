// The looper's parameter list as the plug-in defines it, without the rest of the plug-in: enough
// to look map-file names up against the real names (tests and the map fuzz target).
#pragma once

#include "core/ParameterTable.h"
#include "plugin/IPlugBase.h"

class LooperParameters : public IPlugBase
{
  public:
    LooperParameters()
        : IPlugBase(kHostParameterCount, "1-1 2-2 2-4 2-6 2-8", 6, "Sovel", "", "Quillmere",
                    0x10000, 0, 0, 0, true, false, false)
    {
        while (NParams() < kParameterCount)
        {
            AppendParameter();
        }
        InitParameters(*this, mHandlers);
    }

  private:
    const ParamHandlerEntry* mHandlers[kParameterCount] = {};
};
