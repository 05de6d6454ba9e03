// What a plug-in tells the host while it runs: automation (audioMasterAutomate), edit gestures
// (audioMasterBeginEdit/EndEdit), the MIDI it sends (audioMasterProcessEvents) and editor
// resize requests. Calls may come from the audio and the editor thread at once: all access is
// locked. Records carry the host's sample position at the time of the call.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct AutomationRecord
{
    enum class Kind
    {
        Automate,
        BeginEdit,
        EndEdit,
    };
    int64_t samplePosition;
    Kind kind;
    int32_t index;
    float value; // Automate only
};

struct MidiRecord
{
    int64_t samplePosition; // block start + deltaFrames
    std::vector<uint8_t> bytes;
};

class HostRecorder
{
  public:
    // Off: automation and MIDI from the plug-in are not kept (a real-time run, whose audio
    // thread must not allocate for the host's bookkeeping either). On by default.
    void SetKeepingRecords(bool keep);
    void SetPosition(int64_t samplePosition);
    void AddAutomation(AutomationRecord::Kind kind, int32_t index, float value);
    void AddMidi(int32_t deltaFrames, const uint8_t* bytes, size_t count);
    void RequestSize(int width, int height);
    // True once per request, with the latest size asked for.
    bool TakeSizeRequest(int& width, int& height);

    std::vector<AutomationRecord> Automation() const;
    std::vector<MidiRecord> Midi() const;

    // Text forms, one record per line: "<sample> automate <index> <value>" / "begin <index>" /
    // "end <index>", and "<sample> <hex bytes…>".
    static std::string FormatAutomation(const std::vector<AutomationRecord>& records);
    static std::string FormatMidi(const std::vector<MidiRecord>& records);

  private:
    mutable std::mutex mMutex;
    bool mKeepingRecords = true;
    int64_t mPosition = 0;
    std::vector<AutomationRecord> mAutomation;
    std::vector<MidiRecord> mMidi;
    bool mSizeRequested = false;
    int mRequestedWidth = 0;
    int mRequestedHeight = 0;
};
