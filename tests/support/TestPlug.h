// A small plug-in built on the framework for the framework and GUI tests: four host parameters,
// the looper's channel layout by default, an optional editor-only parameter after them, and
// records of what the framework calls on it. Host calls go to the current TestHost, if any.
#pragma once

#include "plugin/IPlugVST.h"
#include "tests/support/TestHost.h"

#include <vector>

struct TestPlugOptions
{
    int mParams = 4;
    const char* mChannelIO = "1-1 2-2 2-4 2-6 2-8";
    int mPresets = 3;
    bool mDoesMidi = true;
    bool mDoesChunks = false;
    bool mIsInstrument = false;
    // Appends kEditorOnly, a bool the host never sees (like the looper's view switches).
    bool mEditorOnly = false;
};

class TestPlug : public IPlugVST
{
  public:
    enum Param
    {
        kGain = 0,       // double 0..10 step 0.1, label "dB", default 5
        kMode = 1,       // enum of 3: "Slow", "Mid", "Fast", default 0
        kSwitch = 2,     // bool, default off
        kPan = 3,        // double -1..1 step 0.1, default 0
        kEditorOnly = 4, // with TestPlugOptions::mEditorOnly: bool "View", default off
    };

    explicit TestPlug(const TestPlugOptions& options = {});

    void ParameterChanged(int index) override;
    void ProcessMidiMessage(const IMidiMessage& message) noexcept override;
    // Recorded, then passed on to the adapter, which tells the host.
    void BeginParameterEdit(int index) override;
    void InformHostOfParameterChange(int index, double normalized) override;
    void EndParameterEdit(int index) override;
    void EditorScaleChosen(int percent) override;

    // Convenience: the host-facing calls through the effect record.
    intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);
    void SetValues(const std::vector<double>& values);
    std::vector<double> Values() const;

    std::vector<int> mChanged;
    std::vector<IMidiMessage> mMidiIn;
    std::vector<int> mBegun;
    std::vector<int> mInformed;
    std::vector<int> mEnded;
    std::vector<int> mScalesChosen;
};
