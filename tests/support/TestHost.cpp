/*
 * Keeps a stack of stub hosts: each TestHost becomes current on construction and restores the one
 * before it on destruction, and the static Callback sends every plug-in call to the current one.
 * Answer serves time, product and vendor queries from public fields and copies sent events; Count
 * and CallsOf filter the recorded calls by opcode.
 */
#include "tests/support/TestHost.h"

#include <algorithm>
#include <cstring>

namespace
{
TestHost* gCurrentHost = nullptr;
}

TestHost::TestHost() : mPrevious(gCurrentHost)
{
    gCurrentHost = this;
}

TestHost::~TestHost()
{
    gCurrentHost = mPrevious;
}

intptr_t TestHost::Callback(AEffect* /*effect*/, int32_t opcode, int32_t index, intptr_t value,
                            void* ptr, float opt)
{
    // With no current host, calls go unrecorded and answer 0.
    if (!gCurrentHost)
    {
        return 0;
    }
    gCurrentHost->mCalls.push_back({opcode, index, value, opt});
    return gCurrentHost->Answer(opcode, value, ptr);
}

intptr_t TestHost::Answer(int32_t opcode, intptr_t /*value*/, void* ptr)
{
    switch (opcode)
    {
    case audioMasterGetTime:
        // The plug-in gets a pointer into this host, valid while it lives; without time info it
        // gets null.
        return mHasTimeInfo ? reinterpret_cast<intptr_t>(&mTimeInfo) : 0;
    case audioMasterGetProductString:
        std::strncpy(static_cast<char*>(ptr), mProductString.c_str(), kVstMaxProductStrLen - 1);
        return 1;
    case audioMasterGetVendorVersion:
        return mVendorVersion;
    case audioMasterProcessEvents:
    {
        const auto* events = static_cast<const VstEvents*>(ptr);
        for (int32_t i = 0; i < events->numEvents; ++i)
        {
            const VstEvent* event = events->events[i];
            // Bytes start zeroed and are filled only for MIDI events; the address is kept for
            // comparison only.
            SentEvent sent{event->type, event->deltaFrames, {}, event};
            if (event->type == kVstMidiType)
            {
                const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
                for (int b = 0; b < 3; ++b)
                {
                    sent.mBytes[b] = static_cast<uint8_t>(midi->midiData[b]);
                }
            }
            mEvents.push_back(sent);
        }
        return mProcessEventsAnswer;
    }
    default:
        return 0;
    }
}

int TestHost::Count(int32_t opcode) const
{
    return static_cast<int>(std::count_if(mCalls.begin(), mCalls.end(),
                                          [&](const HostCall& call)
                                          { return call.mOpcode == opcode; }));
}

std::vector<HostCall> TestHost::CallsOf(int32_t opcode) const
{
    std::vector<HostCall> calls;
    std::copy_if(mCalls.begin(), mCalls.end(), std::back_inserter(calls),
                 [&](const HostCall& call) { return call.mOpcode == opcode; });
    return calls;
}
