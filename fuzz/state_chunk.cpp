// Bytes as a state chunk from the host: loaded as a bank (index 0) and as a program (index 1)
// into an opened instance, which then saves its state and runs a block.
#include "tests/support/LooperHost.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StubHost host;
    LooperHost instance(host, 44100.0, 1024);
    if (instance.Effect() == nullptr)
    {
        return 0;
    }
    instance.SetCollecting(false);
    instance.Set(kSeamFade, 3.0); // the fades a host finds, which the harness turns off
    for (int32_t index : {0, 1})
    {
        // The host owns the bytes; the plug-in must not write to them.
        std::vector<uint8_t> chunk(data, data + size);
        instance.Dispatch(effSetChunk, index, static_cast<intptr_t>(chunk.size()),
                          chunk.empty() ? nullptr : chunk.data());
        void* saved = nullptr;
        instance.Dispatch(effGetChunk, index, 0, &saved);
        instance.Run(64, 64, [](long long, int) { return 0.25; });
    }
    return 0;
}
