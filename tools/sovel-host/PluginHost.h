// One loaded VST 2 plug-in instance and the host side of the interface: loading the library,
// the host callback, the lifecycle calls and typed helpers around the dispatcher.
//
// Threading: the main (or editor) thread loads, opens, closes and talks to the editor; the
// audio thread processes. The callback may be entered from either; everything it touches is
// either immutable after Load or locked (HostTransport, HostRecorder).
#pragma once

#include "HostIdentity.h"
#include "HostRecorder.h"
#include "HostTransport.h"
#include "plugin/VstAbi.h"

#include <atomic>
#include <string>

class PluginHost
{
  public:
    explicit PluginHost(HostIdentity identity);
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // dlopen, entry point (VSTPluginMain, else main), magic check, effOpen.
    bool Load(const std::string& path, std::string& error);
    // effClose and dlclose; safe to call twice.
    void Unload();

    AEffect* Effect() const { return mEffect; }
    intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) const;

    // Processing setup, in the order hosts use while the plug-in is suspended.
    void SetSampleRate(double sampleRate);
    void SetBlockSize(int maxFrames);
    // Speaker arrangements for the given channel counts; true if the plug-in accepted them.
    bool SetChannelCounts(int inputs, int outputs);
    bool SetDoublePrecision(bool useDouble);
    void Resume();  // effMainsChanged(1), effStartProcess
    void Suspend(); // effStopProcess, effMainsChanged(0)
    bool IsResumed() const { return mResumed; }

    int ParameterCount() const { return mEffect ? mEffect->numParams : 0; }
    std::string ParameterName(int index) const;
    std::string ParameterLabel(int index) const;
    std::string ParameterDisplay(int index) const;
    // Case-insensitive lookup through effGetParamName; -1 when no parameter has the name.
    int FindParameter(const std::string& name) const;
    void SetParameter(int index, float normalized) const;
    float GetParameter(int index) const;
    std::string CanDo(const char* what) const; // "yes", "no" or "don't know"

    // What the plug-in calls back into.
    HostTransport& Transport() { return mTransport; }
    const HostTransport& Transport() const { return mTransport; }
    HostRecorder& Recorder() { return mRecorder; }
    double SampleRate() const { return mSampleRate; }
    int BlockSize() const { return mBlockSize; }

  private:
    static intptr_t HostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                 void* ptr, float opt);
    intptr_t OnHostCall(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    std::string DispatchString(int32_t opcode, int32_t index, size_t bufferSize) const;

    HostIdentity mIdentity;
    void* mLibrary = nullptr;
    AEffect* mEffect = nullptr;
    std::atomic<double> mSampleRate = 44100.0;
    std::atomic<int> mBlockSize = 512;
    bool mResumed = false;
    HostTransport mTransport;
    HostRecorder mRecorder;
};
