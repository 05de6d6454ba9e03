// Plays a performance script into a loaded plug-in, block by block. Parameter names are looked
// up once, before the first block, so a typo stops the render before any audio is made.
//
// Timing: every event whose time falls inside a block is applied before that block is
// processed (parameter changes, transport, chunks, programs at the block boundary), in time
// order, and file order among equal times. MIDI goes to the plug-in with the event's offset
// inside the block as deltaFrames.
#pragma once

#include "PluginHost.h"
#include "ScriptEvent.h"

#include <cstdint>
#include <string>
#include <vector>

class ScriptPlayer
{
  public:
    bool Prepare(const std::vector<ScriptEvent>& events, const PluginHost& host, double sampleRate,
                 std::string& error);

    // Applies the events due before the block [blockStart, blockStart + frames) and collects
    // its MIDI into `midi`. Problems that do not stop a render (a chunk file that cannot be
    // written, a plug-in without chunks) are appended to `warnings`.
    void ApplyBlock(PluginHost& host, int64_t blockStart, int frames,
                    std::vector<VstMidiEvent>& midi, std::vector<std::string>& warnings);

    // The sample time of the last event, 0 without events.
    int64_t LastEventSample() const;
    bool Finished() const { return mNext >= mEvents.size(); }

    // The vendor-specific call (effVendorSpecific index) with which the looper exports its
    // loops as WAV files into the folder passed in ptr.
    static const int32_t kExportLoopsIndex;

  private:
    struct TimedEvent
    {
        int64_t sample;
        ScriptEvent event;
    };
    void ApplyChunk(PluginHost& host, const ScriptEvent& event, std::vector<std::string>& warnings);

    std::vector<TimedEvent> mEvents;
    size_t mNext = 0;
};
