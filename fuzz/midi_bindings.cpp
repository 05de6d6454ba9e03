// Bytes as the MIDI bindings of a saved state: loaded into a map against the looper's real
// parameter names. A refused load must leave the map as it was; an accepted one must hold only
// sound bindings and save back to bytes that load to the same map.
#include "core/MidiBindingsCodec.h"
#include "tests/support/LooperParameters.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const LooperParameters parameters;
    MidiMap map;
    map.Set(MidiBindingKind::Controller, 1, {kUndo, MidiMapEntry::kAllChannels});
    const std::vector<uint8_t> bytes(data, data + size);
    if (!MidiBindingsCodec::Load(bytes.data(), bytes.size(), map, parameters))
    {
        if (map.Controller(1).parameter != kUndo)
        {
            std::abort();
        }
        return 0;
    }
    for (int n = 0; n < MidiMap::kSize; ++n)
    {
        for (const MidiMapEntry& entry : {map.Controller(n), map.Note(n)})
        {
            if (entry.parameter != -1 &&
                (entry.parameter >= kParameterCount || entry.channels == 0))
            {
                std::abort();
            }
        }
    }
    const std::vector<uint8_t> saved = MidiBindingsCodec::Save(map, parameters);
    MidiMap again;
    if (!MidiBindingsCodec::Load(saved.data(), saved.size(), again, parameters) ||
        !again.SameAs(map))
    {
        std::abort();
    }
    return 0;
}
