// Bytes as a stream of host calls into a running instance whose map binds most commands:
//   op & 3 in 0..2: one short MIDI event (status, data 1, data 2 follow; delta = op >> 2);
//   op & 3 == 3:    one audio block of 16 * (1 + (op >> 2)) frames, constant input from the next
//                   byte.
// Data bytes above 127 and every status, system messages included, are fair game.
#include "tests/support/LooperHost.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr int kMaxFramesPerInput = 1 << 16;
}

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
    size_t at = 0;
    int framesRun = 0;
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    while (at < size)
    {
        const uint8_t op = next();
        if ((op & 3) != 3)
        {
            VstMidiEvent event{};
            event.type = kVstMidiType;
            event.byteSize = sizeof event;
            event.deltaFrames = op >> 2;
            for (int b = 0; b < 3; ++b)
            {
                event.midiData[b] = static_cast<char>(next());
            }
            VstEvents events{};
            events.numEvents = 1;
            events.events[0] = reinterpret_cast<VstEvent*>(&event);
            instance.Dispatch(effProcessEvents, 0, 0, &events);
        }
        else if (framesRun < kMaxFramesPerInput)
        {
            const int frames = 16 * (1 + (op >> 2));
            const double input = (next() - 128) / 128.0;
            instance.Run(frames, frames, [input](long long, int) { return input; });
            framesRun += frames;
        }
    }
    return 0;
}
