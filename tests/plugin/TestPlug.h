// A small plug-in built on the framework for the tests: four defined parameters, the looper's
// channel layout by default, and records of what the framework calls on it.
#pragma once

#include "plugin/IPlugVST.h"
#include "tests/plugin/TestHost.h"

#include <vector>

struct TestPlugOptions
{
    int mParams = 4;
    const char* mChannelIO = "1-1 2-2 2-4 2-6 2-8";
    int mPresets = 3;
    bool mDoesMidi = true;
    bool mDoesChunks = false;
    bool mIsInstrument = false;
};

// Parameter indexes of the test plug-in.
enum TestParam
{
    kGain = 0, // double 0..10 step 0.01, label "dB", default 5
    kMode = 1, // enum of 3: "Slow", "Mid", "Fast", default 1
    kSync = 2, // bool, default on
    kPan = 3,  // double -1..1 step 0.1, default 0
};

class TestPlug : public IPlugVST
{
  public:
    explicit TestPlug(const TestPlugOptions& options = {});

    void ParameterChanged(int index) override;
    void ProcessMidiMessage(const IMidiMessage& message) noexcept override;

    // Convenience: the host-facing calls through the effect record.
    intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);
    void SetValues(const std::vector<double>& values);
    std::vector<double> Values() const;

    std::vector<int> mChanged;
    std::vector<IMidiMessage> mMidiIn;
};
