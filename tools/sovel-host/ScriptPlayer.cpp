/*
 * Prepare turns parsed events into sample-timed events. It resolves parameter names through the
 * host, checks indexes, and stable-sorts by sample. ApplyBlock is then called for consecutive
 * blocks. It advances mNext past every event before the block's end, applies each one to the host
 * at once, and collects MIDI with offsets inside the block. Chunk and export failures become
 * warnings rather than stopping playback. Prepare resets mNext, so it must come before the first
 * block.
 */
#include "ScriptPlayer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

bool ScriptPlayer::Prepare(const std::vector<ScriptEvent>& events, const PluginHost& host,
                           double sampleRate, std::string& error)
{
    mEvents.clear();
    mNext = 0;
    for (const ScriptEvent& event : events)
    {
        // Samples per bar come from the host transport at the given rate, for bar-timed events.
        TimedEvent timed{event.SampleTime(sampleRate, host.Transport().SamplesPerBar(sampleRate)),
                         event};
        if (event.action == ScriptAction::SetParameter)
        {
            if (!event.parameterName.empty())
            {
                timed.event.parameterIndex = host.FindParameter(event.parameterName);
                if (timed.event.parameterIndex < 0)
                {
                    error = "script line " + std::to_string(event.line) +
                            ": the plug-in has no parameter \"" + event.parameterName + "\"";
                    return false;
                }
            }
            else if (event.parameterIndex >= host.ParameterCount())
            {
                error = "script line " + std::to_string(event.line) + ": parameter index " +
                        std::to_string(event.parameterIndex) +
                        " is out of range (the plug-in has " +
                        std::to_string(host.ParameterCount()) + ")";
                return false;
            }
        }
        mEvents.push_back(std::move(timed));
    }
    // The sort is stable, so events at equal times keep file order: a "set" and a "midi" both at
    // 1s still run set first.
    std::stable_sort(mEvents.begin(), mEvents.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.sample < b.sample; });
    return true;
}

int64_t ScriptPlayer::LastEventSample() const
{
    // Returns 0 for an empty script, otherwise the latest event's sample.
    return mEvents.empty() ? 0 : mEvents.back().sample;
}

void ScriptPlayer::ApplyBlock(PluginHost& host, int64_t blockStart, int frames,
                              std::vector<VstMidiEvent>& midi, std::vector<std::string>& warnings)
{
    // Cleared each call, so midi holds only the events of this block.
    midi.clear();
    const int64_t blockEnd = blockStart + frames;
    // Any event before blockEnd is applied, including one earlier than blockStart. For a block
    // from 512 of 512 frames, an event at 600 gets deltaFrames 88, and one at 400 gets 0.
    while (mNext < mEvents.size() && mEvents[mNext].sample < blockEnd)
    {
        const TimedEvent& timed = mEvents[mNext++];
        const ScriptEvent& event = timed.event;
        switch (event.action)
        {
        case ScriptAction::SetParameter:
            // Parameter changes take effect at once, not at their offset inside the block. Only
            // MIDI carries an offset.
            host.SetParameter(event.parameterIndex, static_cast<float>(event.value));
            break;
        case ScriptAction::Midi:
        {
            VstMidiEvent message{};
            message.type = kVstMidiType;
            message.byteSize = sizeof(VstMidiEvent);
            message.deltaFrames =
                static_cast<int32_t>(std::max<int64_t>(0, timed.sample - blockStart));
            std::memcpy(message.midiData, event.midi, 3);
            midi.push_back(message);
            break;
        }
        case ScriptAction::TransportPlay:
        case ScriptAction::TransportStop:
            host.Transport().SetPlaying(event.action == ScriptAction::TransportPlay);
            break;
        case ScriptAction::TransportLocate:
            host.Transport().LocateBars(event.value);
            break;
        case ScriptAction::ChunkSave:
        case ScriptAction::ChunkLoad:
            ApplyChunk(host, event, warnings);
            break;
        case ScriptAction::Program:
            // The program number is cast back from the double it was stored as.
            host.Dispatch(effSetProgram, 0, static_cast<intptr_t>(event.value));
            break;
        case ScriptAction::ExportLoops:
            // The looper's own vendor-specific call ('SvEx', the folder in ptr): it writes its
            // loops as WAV files and returns how many, or -1.
            if (host.Dispatch(effVendorSpecific, kExportLoopsIndex, 0,
                              const_cast<char*>(event.path.c_str())) <= 0)
            {
                warnings.push_back("script line " + std::to_string(event.line) +
                                   ": the plug-in exported no loops into " + event.path);
            }
            break;
        }
    }
}

const int32_t ScriptPlayer::kExportLoopsIndex = 0x53764578; // 'SvEx'

void ScriptPlayer::ApplyChunk(PluginHost& host, const ScriptEvent& event,
                              std::vector<std::string>& warnings)
{
    const std::string where = "script line " + std::to_string(event.line) + ": ";
    // Asked even without effFlagsProgramChunks: some plug-ins answer chunk requests without
    // announcing it, and the answer tells the user more than a refusal by the host would.
    if (event.action == ScriptAction::ChunkSave)
    {
        void* data = nullptr;
        // Index 0 asks VST 2 for the bank chunk, and the plug-in sets data to its own buffer.
        const intptr_t size = host.Dispatch(effGetChunk, 0, 0, &data);
        std::ofstream file(event.path, std::ios::binary);
        if (size <= 0 || !data)
        {
            warnings.push_back(where + "the plug-in returned no chunk");
            return;
        }
        if (!file.write(static_cast<const char*>(data), size))
        {
            warnings.push_back(where + "cannot write " + event.path);
        }
        return;
    }
    std::ifstream file(event.path, std::ios::binary);
    // Reads the whole file. A missing file gives an empty vector, and is_open is false.
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (!file.is_open() || bytes.empty())
    {
        warnings.push_back(where + "cannot read " + event.path);
        return;
    }
    // The size goes in value and the bytes in ptr. A return of 0 is reported as a refusal.
    if (host.Dispatch(effSetChunk, 0, static_cast<intptr_t>(bytes.size()), bytes.data()) == 0)
    {
        warnings.push_back(where + "the plug-in refused the chunk from " + event.path);
    }
}
