// Plays host to one looper instance of a private copy of the built module. The copy sits in a
// fresh folder together with the given MIDI map file, so the instance reads that map the way it
// would beside a host's plug-in folder. Everything goes through the effect record: events,
// parameters and double-precision blocks of 2 inputs and 8 outputs.
#pragma once

#include "plugin/VstAbi.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One event as the host got it back from the plug-in.
struct ReturnedEvent
{
    int32_t type;
    int32_t deltaFrames;
    std::array<uint8_t, 3> midiData; // zero for other event types
};

class ModuleCopyHost
{
  public:
    static constexpr int kBlockFrames = 256;

    explicit ModuleCopyHost(const std::string& mapText);
    ~ModuleCopyHost();
    ModuleCopyHost(const ModuleCopyHost&) = delete;
    ModuleCopyHost& operator=(const ModuleCopyHost&) = delete;

    // Null when the module could not be copied or loaded or made no instance.
    AEffect* Effect() { return mEffect; }

    // One short MIDI message through effProcessEvents.
    void Midi(uint8_t status, uint8_t data1, uint8_t data2 = 0, int32_t deltaFrames = 0);
    // One SysEx event through effProcessEvents.
    void SysEx(int32_t deltaFrames);
    void Set(int index, float normalized);
    float Value(int index);
    // Runs blocks with a constant input on both channels; returns the largest magnitude on
    // outputs 1 and 2 over all of them.
    double Process(int blocks, double input);

    const std::vector<ReturnedEvent>& Returned() const { return mReturned; }
    // (index, value) of every automation report.
    const std::vector<std::pair<int, float>>& Automated() const { return mAutomated; }
    void ClearReports();

  private:
    static intptr_t Callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                             void* ptr, float opt);
    void SendEvent(VstEvent* event);

    std::string mFolder;
    void* mModule = nullptr;
    AEffect* mEffect = nullptr;
    std::vector<ReturnedEvent> mReturned;
    std::vector<std::pair<int, float>> mAutomated;
};
