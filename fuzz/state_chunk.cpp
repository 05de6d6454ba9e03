// Bytes as a state chunk from the host: loaded as a bank (index 0) and as a program (index 1)
// into an opened instance, which then saves its state and runs a block.
#include "tests/midi/InProcessLooper.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InProcessLooper instance;
    if (instance.Effect() == nullptr)
    {
        return 0;
    }
    for (int32_t index : {0, 1})
    {
        // The host owns the bytes; the plug-in must not write to them.
        std::vector<uint8_t> chunk(data, data + size);
        instance.Dispatch(effSetChunk, index, static_cast<intptr_t>(chunk.size()),
                          chunk.empty() ? nullptr : chunk.data());
        void* saved = nullptr;
        instance.Dispatch(effGetChunk, index, 0, &saved);
        instance.Process(64, 0.25);
    }
    return 0;
}
