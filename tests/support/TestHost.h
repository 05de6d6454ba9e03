// A stub VST host for the adapter tests: records every host call, answers time, product and
// version queries from its fields, and keeps copies of the events the plug-in sends.
#pragma once

#include "plugin/VstAbi.h"

#include <cstdint>
#include <string>
#include <vector>

struct HostCall
{
    int32_t mOpcode;
    int32_t mIndex;
    intptr_t mValue;
    float mOpt;
};

struct SentEvent
{
    int32_t mType;
    int32_t mDeltaFrames;
    uint8_t mBytes[3];
    const VstEvent* mAddress; // valid only inside the call; compared, never read
};

class TestHost
{
  public:
    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // The callback to hand to a plug-in; it serves the most recently constructed TestHost.
    static intptr_t Callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                             void* ptr, float opt);

    int Count(int32_t opcode) const;
    std::vector<HostCall> CallsOf(int32_t opcode) const;

    std::vector<HostCall> mCalls;
    std::vector<SentEvent> mEvents;
    std::string mProductString;
    intptr_t mVendorVersion = 0;
    bool mHasTimeInfo = false;
    VstTimeInfo mTimeInfo = {};
    intptr_t mProcessEventsAnswer = 1;

  private:
    intptr_t Answer(int32_t opcode, intptr_t value, void* ptr);

    TestHost* mPrevious;
};
