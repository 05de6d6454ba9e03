// One timed action of a performance script, as parsed. Parameter names are resolved to indexes
// only once a plug-in is loaded (`ScriptPlayer`).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

enum class ScriptAction
{
    SetParameter,
    Midi,
    TransportPlay,
    TransportStop,
    TransportLocate,
    ChunkSave,
    ChunkLoad,
    Program,
    ExportLoops,
};

struct ScriptEvent
{
    ScriptAction action = ScriptAction::SetParameter;
    int line = 0; // 1-based line in the script, for messages
    // The time is given in seconds, in samples or in bars of the render (at the transport's
    // tempo and signature); only one of them is used.
    bool timeInSamples = false;
    bool timeInBars = false;
    double bars = 0.0;
    double seconds = 0.0;
    int64_t samples = 0;
    // SetParameter: a name (looked up case-insensitively) or, when the name is empty, an index.
    std::string parameterName;
    int parameterIndex = -1;
    // normalized 0..1 for SetParameter, the program number for Program, the song position in
    // bars for TransportLocate
    double value = 0.0;
    uint8_t midi[3] = {0, 0, 0};
    std::string path; // ChunkSave, ChunkLoad; the folder for ExportLoops

    int64_t SampleTime(double sampleRate, double samplesPerBar) const
    {
        if (timeInBars)
        {
            return static_cast<int64_t>(std::llround(bars * samplesPerBar));
        }
        return timeInSamples ? samples : static_cast<int64_t>(std::llround(seconds * sampleRate));
    }
};
