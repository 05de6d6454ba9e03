// Bytes as a MIDI map file, read against the looper's real parameter names.
#include "core/MidiMap.h"
#include "tests/support/LooperParameters.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const LooperParameters parameters;
    // An empty input returns before fmemopen, whose buffer size is the input size.
    if (size == 0)
    {
        return 0;
    }
    // The const_cast only fits fmemopen's signature, since the stream is opened for reading only.
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (file == nullptr)
    {
        return 0;
    }
    MidiMap map;
    // Names in the file are resolved to indices through ParameterNamed against the real parameter
    // names.
    map.Read(file, [](const char* name) { return MidiMap::ParameterNamed(parameters, name); });
    std::fclose(file);
    for (int n = 0; n < MidiMap::kSize; ++n)
    {
        for (const MidiMapEntry& entry : {map.Controller(n), map.Note(n)})
        {
            // Every controller and note slot must end either wholly unbound (-1 and no channels)
            // or bound below kParameterCount with a nonzero mask that fits 16 bits. Anything else
            // aborts.
            const bool unbound = entry.parameter == -1 && entry.channels == 0;
            const bool bound = entry.parameter >= 0 && entry.parameter < kParameterCount &&
                               entry.channels != 0 && entry.channels <= 0xFFFF;
            if (!unbound && !bound)
            {
                std::abort();
            }
        }
    }
    return 0;
}
