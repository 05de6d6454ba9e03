// What the host side does to the plug-in during one timed phase of sovel-rt, and the loops it
// sets up before it: four tracks of eight layers, takes starting and stopping, Undo All and
// Redo All, Reset, parameter changes at 100 Hz, a state save every second, and the MIDI the
// audio thread sends (controller moves, Undo and Redo, Record, and Panic at the end).
#pragma once

#include "PluginHost.h"
#include "RealtimeAudio.h"

#include <cstdint>
#include <string>
#include <vector>

// The MIDI map the run's copy of the module reads.
extern const char kRunMidiMap[];

class RunPlan
{
  public:
    RunPlan(PluginHost& host, double sampleRate, int blockFrames);

    // False (with the missing name) when the plug-in lacks a parameter the plan drives.
    bool FindParameters(std::string& missing);
    // Records 4 x 8 layers through `audio`'s untimed blocks.
    void BuildLayers(RealtimeAudio& audio);
    // MIDI for a phase of `seconds` starting at block `firstBlock`.
    std::vector<TimedMidi> Midi(int64_t firstBlock, double seconds) const;
    // Host-thread work due at `seconds` into the phase; called every 10 ms.
    void Tick(double seconds, double phaseSeconds, int tick);
    int ChunksSaved() const { return mChunksSaved; }

    // The host thread's calls into the plug-in by kind, and the longest of each: as the
    // plug-in holds its lock for the whole of a call, what the audio thread might wait for.
    enum CallKind
    {
        kParameterCall,
        kStateSaveCall,
        kTakeCall,
        kUndoRedoAllCall,
        kResetCall,
        kCallKinds,
    };
    struct CallFigures
    {
        int64_t calls = 0;
        int64_t maxNanoseconds = 0;
    };
    static const char* CallName(int kind);
    const CallFigures& Calls(int kind) const { return mCalls[kind]; }
    void ClearCallFigures();

  private:
    enum Parameter
    {
        kRecord,
        kRecLength,
        kUndoAll,
        kRedoAll,
        kReset,
        kRecA,
        kPanA = kRecA + 4,
        kParameterCount = kPanA + 4,
    };
    void Set(Parameter parameter, float normalized, CallKind kind = kParameterCall);
    void Press(Parameter parameter, CallKind kind);
    template <typename Call> void Timed(CallKind kind, Call call);

    PluginHost& mHost;
    double mSampleRate;
    int mBlockFrames;
    int mIndex[kParameterCount] = {};
    int mChunksSaved = 0;
    CallFigures mCalls[kCallKinds];
    bool mRecording = false;
};
