// Binds the plug-in base to a VST 2.4 host: the effect record the host reads, the dispatcher
// opcodes, the parameter and audio callbacks, MIDI in and out, time information and the host's
// identity. The effect record lives inside the object; the host creates the object through the
// entry point and destroys it with effClose.
//
// Threading: every host callback holds the plug-in lock for its whole duration, except
// effEditIdle (the editor takes the lock itself for its dirty scan and drawing), effClose
// (which destroys the object) and the private real-time figures query (atomics only). The
// audio entries measure how long they wait for the lock. Host calls made from here (automation, time, MIDI out) happen on
// whichever thread called in.
#pragma once

#include "plugin/IPlugBase.h"
#include "plugin/LockWaitMeter.h"
#include "plugin/VstAbi.h"

#include <mutex>

class IPlugVST : public IPlugBase
{
  public:
    // The state chunk's header: magic (bytes 74 66 66 70) and format version.
    static constexpr int32_t kChunkMagic = 0x70666674;
    static constexpr int32_t kChunkVersion = 0x10000;
    static constexpr int kChunkHeaderSize = 8;
    // Answer to effVendorSpecific's value-to-text request, and to the extension can-dos.
    static constexpr int32_t kVendorValueText = 7;
    static constexpr intptr_t kVendorSpecificDone = 0xBEEF;
    static constexpr intptr_t kExtensionAnswer = static_cast<intptr_t>(0xBEEF0000u);
    // Host extension flags, set when the host asks for them through effCanDo.
    static constexpr int32_t kExtensionBase = 1;
    static constexpr int32_t kExtensionViewAsConfig = 2;
    static constexpr int kDefaultBlockSize = 1024;

    IPlugVST(audioMasterCallback hostCallback, int nParams, const char* channelIO, int nPresets,
             const char* effectName, const char* productName, const char* vendorName,
             int vendorVersion, int uniqueId, int vendorId, int latency, bool doesMidi,
             bool doesStateChunks, bool isInstrument);

    AEffect* GetAEffect() { return &mAEffect; }
    int HostExtensions() const { return mHostExtensions; }
    const ERect& EditorRect() const { return mEditorRect; }

    void BeginParameterEdit(int index) override;
    void InformHostOfParameterChange(int index, double normalized) override;
    void EndParameterEdit(int index) override;
    int SamplePosition() noexcept override;
    double Tempo() noexcept override;
    void TimeSignature(int& numerator, int& denominator) noexcept override;
    void TransportInfo(ITransportInfo& info) noexcept override;
    // Asks the host for its product string and version the first time.
    int HostId() override;
    void GraphicsResized() override;
    void InitForHost() override;
    void SetGraphics(IEditorSurface* graphics) override;
    void SetLatencySamples(int samples) override;
    bool SendMidiMessage(const IMidiMessage& message) noexcept override;

    // Allocator calls the plug-in had to make on the audio side (see RtStats.h); any thread.
    virtual int64_t AllocatorFallbacks() const noexcept { return 0; }

    // True when the host gives no transport information; audio thread, every block.
    bool HostTransportPlaying() noexcept;
    // Hands one event to the host; true if the host took it.
    bool SendVstEvent(VstEvent& event) noexcept;

  private:
    static intptr_t VSTDispatcher(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                  void* ptr, float opt);
    static void VSTProcess(AEffect* effect, float** inputs, float** outputs,
                           int32_t frames) noexcept;
    static void VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs,
                                    int32_t frames) noexcept;
    static void VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs,
                                          int32_t frames) noexcept;
    static float VSTGetParameter(AEffect* effect, int32_t index);
    static void VSTSetParameter(AEffect* effect, int32_t index, float value);

    intptr_t Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    intptr_t GetChunk(int index, void** data);
    intptr_t SetChunk(int index, intptr_t size, const void* data);
    intptr_t ProcessEvents(const VstEvents* events);
    intptr_t GetPinProperties(int index, VstPinProperties* properties, bool isInput);
    intptr_t SetSpeakerArrangement(const VstSpeakerArrangement* inputs,
                                   const VstSpeakerArrangement* outputs);
    intptr_t CanDo(const char* text);
    // The private real-time figures query (RtStats.h); answered without the lock.
    intptr_t ReadRtStats(intptr_t mode, void* ptr) noexcept;

    // Audio: host calls longer than the block size run in pieces of at most the block size.
    // Asks for MIDI when the plug-in takes it; returns the largest piece, 0 for nothing to do.
    int AudioPieceLimit(int frames) noexcept;
    void ProcessFloat(float** inputs, float** outputs, int frames, bool accumulate) noexcept;
    void ProcessFloatPiece(float** inputs, float** outputs, int offset, int frames,
                           bool accumulate) noexcept;
    void ProcessDouble(double** inputs, double** outputs, int frames) noexcept;
    void ProcessDoublePiece(double** inputs, double** outputs, int offset, int frames) noexcept;
    void SeparateAliasedInputs(int frames) noexcept;

    intptr_t CallHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) noexcept;
    const VstTimeInfo* HostTimeInfo(int32_t flags) noexcept;
    bool IsHostParam(int index) const { return index >= 0 && index < NHostParams(); }
    void UpdateArrangements();

    audioMasterCallback mHostCallback = nullptr;
    bool mHostInitDone = false;
    bool mDoesMidi = false;
    int32_t mHostExtensions = 0;
    // Chunk requests run without the plug-in lock (saving and loading loops takes it only for
    // short steps); this keeps two of them, and the two chunk buffers, apart.
    std::mutex mChunkMutex;
    IStateChunk mProgramChunk;
    IStateChunk mBankChunk;
    AEffect mAEffect = {};
    VstSpeakerArrangement mInputArrangement = {};
    VstSpeakerArrangement mOutputArrangement = {};
    ERect mEditorRect = {};
    // The audio thread's waits for the plug-in lock (process calls and effProcessEvents).
    LockWaitMeter mAudioLockWait;
};
