// The host-independent half of the plug-in framework. Owns the parameters, the presets, the legal
// channel configurations and the audio channel records, the identity strings, the editor surface
// and the plug-in lock. The host adapter (IPlugVST) derives from it and supplies the host-facing
// virtuals; the plug-in derives from the adapter and overrides OnReset, ParameterChanged,
// ProcessBlock and ProcessMidiMessage.
//
// Threading: the host's audio thread and its main thread both enter through the recursive
// plug-in lock (Mutex()), held for the whole of every host call, for SetParameterFromGUI, state
// saving and loading and SetGraphics. The editor calls (effEditOpen, effEditClose, effEditIdle)
// run without it: the GUI thread owns the editor's controls and holds the lock only to copy
// what the plug-in side published for display (a try_lock, for microseconds), to change a
// parameter from a control (for the change and its handler) and to read a value for a prompt.
// Nothing the GUI thread draws or sends to the X server happens under it.
#pragma once

#include "plugin/IChannelPair.h"
#include "plugin/IEditorSurface.h"
#include "plugin/IInputChannel.h"
#include "plugin/IMidiMessage.h"
#include "plugin/IOutputChannel.h"
#include "plugin/IParameter.h"
#include "plugin/IPresetSlot.h"
#include "plugin/IStateChunk.h"
#include "plugin/ITransportInfo.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

// Packs four characters into a 32-bit id, the first character in the highest byte.
constexpr int32_t FourCharCode(const char (&code)[5])
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) |
                                static_cast<uint32_t>(static_cast<uint8_t>(code[3])));
}

class IPlugBase
{
  public:
    using Lock = std::lock_guard<std::recursive_mutex>;

    static constexpr int kNameSize = 128;
    static constexpr double kDefaultSampleRate = 44100.0;
    // Scratch buffers never grow past this many frames; longer host calls run in pieces.
    static constexpr int kMaxBlockSize = 1 << 16;

    // Host ids: -1 until SetHost ran, 0 for a host that is not in the detection table.
    static constexpr int kHostNotDetected = -1;
    static constexpr int kHostUnknown = 0;

    // channelIO lists the legal configurations as "in-out" pairs separated by spaces, e.g.
    // "1-1 2-2 2-4". doesMidi is kept by the host adapter, not here. Versions are packed 0xMMmmpp.
    IPlugBase(int nParams, const char* channelIO, int nPresets, const char* effectName,
              const char* productName, const char* vendorName, int vendorVersion, int uniqueId,
              int vendorId, int latency, bool doesMidi, bool doesStateChunks, bool isInstrument);
    IPlugBase(const IPlugBase&) = delete;
    IPlugBase& operator=(const IPlugBase&) = delete;

    // --- Virtual operations, in the framework's order ---------------------------------------

    virtual ~IPlugBase();
    // The host changed the sample rate or block size, or suspended processing.
    virtual void OnReset();
    // The parameter's value changed; called under the lock from every change path.
    virtual void ParameterChanged(int index);
    // Audio thread, under the lock. Default: input i to output i, remaining outputs silent.
    // inputs[i] may equal outputs[j]: the host's buffers can be aliased.
    virtual void ProcessBlock(double** inputs, double** outputs, int frames) noexcept;
    // GUI thread, without the plug-in lock.
    virtual void GuiOpened();
    virtual void GuiClosed();
    // Reserved extension point; nothing calls it.
    virtual void ReservedHook1();
    virtual void Activate(bool active);
    // Default: passes the message back to the host.
    virtual void ProcessMidiMessage(const IMidiMessage& message) noexcept;
    // text holds at least IParameter::kFormatBufferSize chars. Default: "" and false.
    virtual bool NoteName(int note, char* text);
    virtual bool SaveState(IStateChunk& chunk);
    // Returns the position after the last value read, or -1 when the chunk ran short.
    virtual int LoadState(const IStateChunk& chunk, int position);
    // State that the bank chunk carries after the parameter values, for plug-ins with state
    // chunks. Saving: CaptureExtraState runs under the lock right after SaveState, so it sees
    // what the parameter values describe; AppendExtraState runs without the lock (it may take
    // it for short steps) and appends to the chunk. Loading: ReadExtraState runs without the
    // lock on the bytes after the parameter values and prepares what they hold (false when it
    // refuses them); ApplyExtraState runs under the lock after LoadState; DiscardExtraState
    // runs without the lock after that and frees what was replaced or not applied. Calls for
    // one chunk never overlap those for another. Defaults: nothing extra.
    virtual bool CaptureExtraState();
    virtual bool AppendExtraState(IStateChunk& chunk);
    virtual bool ReadExtraState(const IStateChunk& chunk, int position);
    virtual void ApplyExtraState();
    virtual void DiscardExtraState();
    // A parameter that a state or preset load stores without running its handler: a command
    // button, whose handler would act as if it had been pressed. Default: none.
    virtual bool IsCommandParameter(int index) const;
    // A state or preset load has stored and dispatched every value. Default: nothing.
    virtual void ParametersRestored();
    // A vendor-specific host call other than the parameter-text one (index 7), without the
    // plug-in lock held: the plug-in takes it where it needs it. Default: 0, not understood.
    virtual intptr_t VendorSpecific(int32_t index, intptr_t value, void* ptr, float opt);
    // values holds count 8-byte slots in parameter order: a 32-bit integer (in the slot's first
    // four bytes, machine order) for bool, int and enum parameters, a double for the others.
    virtual bool AppendValues(IStateChunk& chunk, const void* values, int count);

    // Reporting to the host. Only the host's own parameters (index < NHostParams()) are reported.
    virtual void BeginParameterEdit(int index);
    virtual void InformHostOfParameterChange(int index, double normalized);
    virtual void EndParameterEdit(int index);

    // Host time information; 0 (or the ITransportInfo defaults) without a host.
    virtual int SamplePosition() noexcept;
    virtual double Tempo() noexcept;
    virtual void TimeSignature(int& numerator, int& denominator) noexcept;
    virtual void TransportInfo(ITransportInfo& info) noexcept;

    virtual int HostId();
    virtual void GraphicsResized();
    // The user chose an editor scale (percent) in the editor's menu, to be remembered.
    virtual void EditorScaleChosen(int percent);
    // Reserved extension point; nothing calls it.
    virtual void ReservedHook2();
    virtual void InitForHost();
    // Takes ownership. Pushes every normalized value to the surface, prepares its drawing, keeps
    // it. Null is ignored.
    virtual void SetGraphics(IEditorSurface* graphics);
    // Resizes and zero-fills every scratch buffer when frames differs from the block size.
    // frames <= 0 is ignored; frames above kMaxBlockSize is capped; on allocation failure the
    // old buffers stay.
    virtual void ResizeBlockBuffers(int frames);
    virtual void SetLatencySamples(int samples);
    virtual bool SendMidiMessage(const IMidiMessage& message) noexcept;
    virtual bool SendMidiMessages(std::span<const IMidiMessage> messages) noexcept;

    // --- Non-virtual operations --------------------------------------------------------------

    // An editor control moved: set the value, tell the host, dispatch. Takes the lock.
    // Out-of-range indexes and non-finite values are ignored.
    void SetParameterFromGUI(int index, double normalized);

    // Appends one little-endian double per parameter: the constructed count, or all of the
    // current list when all is true. False if an append failed.
    bool SerializeParams(IStateChunk& chunk, bool all = false);
    // Reads the values written by SerializeParams from position, clamps and stores them, then
    // calls ParameterChanged for every parameter but the command parameters. Returns the next position, or -1 when the
    // chunk ran short; parameters it does not hold, and non-finite values, are left alone.
    int UnserializeParams(const IStateChunk& chunk, int position, bool all = false);

    bool LoadPreset(int index);
    // Saves the current values into the current preset and renames it when name is non-empty.
    void StoreCurrentPreset(const char* name = nullptr);
    const char* PresetName(int index) const;
    void EnsureDefaultPreset();
    int CurrentPreset() const { return mCurrentPreset; }
    int NPresets() const { return static_cast<int>(mPresets.size()); }

    // Sends every real value to the editor surface, if there is one.
    void PushParametersToGui();

    void SetHost(const char* productString, int version);
    int HostVersion() const { return mHostVersion; }

    // A negative count matches any count.
    bool LegalIO(int inputs, int outputs) const;
    int NChannelPairs() const { return static_cast<int>(mChannelPairs.size()); }
    const IChannelPair* GetChannelPair(int index) const;
    // The vendor version as MM*10000 + mm*100 + pp when decimal, else packed.
    int VersionNumber(bool decimal) const;

    void SetInputConnections(int first, int count, bool connected);
    void SetOutputConnections(int first, int count, bool connected);
    bool IsInputConnected(int index) const;
    bool IsOutputConnected(int index) const;
    // Host-specific fixes applied by InitForHost.
    void LimitToStereo();
    void ForceStereoPair();

    std::recursive_mutex& Mutex() { return mMutex; }

    // Null out of range.
    IParameter* GetParam(int index);
    const IParameter* GetParam(int index) const;
    // The whole list, including parameters appended after construction.
    int NParams() const { return static_cast<int>(mParams.size()); }
    // The parameters the host knows of: the count given to the constructor.
    int NHostParams() const { return mHostParamCount; }
    // Appends a default parameter after the host's ones; it is dispatched but never saved or
    // reported to the host. Returns null if memory runs out.
    IParameter* AppendParameter();

    double GetSampleRate() const { return mSampleRate; }
    int GetBlockSize() const { return mBlockSize; }
    int GetLatency() const { return mLatency; }
    int NInChannels() const { return static_cast<int>(mInputChannels.size()); }
    int NOutChannels() const { return static_cast<int>(mOutputChannels.size()); }
    const char* EffectName() const { return mEffectName; }
    const char* ProductName() const { return mProductName; }
    const char* VendorName() const { return mVendorName; }
    int UniqueId() const { return mUniqueId; }
    int VendorId() const { return mVendorId; }
    int VendorVersion() const { return mVendorVersion; }
    bool DoesStateChunks() const { return mDoesStateChunks; }
    bool IsInstrument() const { return mIsInstrument; }
    IEditorSurface* GetGraphics() const { return mGraphics; }

  protected:
    void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }
    IInputChannel& InputChannel(int index) { return *mInputChannels[static_cast<size_t>(index)]; }
    IOutputChannel& OutputChannel(int index)
    {
        return *mOutputChannels[static_cast<size_t>(index)];
    }
    double** InputPointers() { return mInputPointers.data(); }
    double** OutputPointers() { return mOutputPointers.data(); }

  private:
    void CreateChannels(int nInputs, int nOutputs);
    bool AllocateScratch(int frames);
    void MakeUserPresetName(IPresetSlot& preset);

    std::vector<std::unique_ptr<IParameter>> mParams;
    std::vector<std::unique_ptr<IPresetSlot>> mPresets;
    std::vector<std::unique_ptr<IChannelPair>> mChannelPairs;
    char mEffectName[kNameSize] = {};
    char mProductName[kNameSize] = {};
    char mVendorName[kNameSize] = {};
    int32_t mUniqueId = 0;
    int32_t mVendorId = 0;
    int32_t mVendorVersion = 0;
    int32_t mHostId = kHostNotDetected;
    int32_t mHostVersion = 0;
    bool mDoesStateChunks = false;
    bool mIsInstrument = false;
    double mSampleRate = kDefaultSampleRate;
    int32_t mBlockSize = 0;
    int32_t mLatency = 0;
    IEditorSurface* mGraphics = nullptr;
    int32_t mCurrentPreset = 0;
    std::vector<double*> mInputPointers;
    std::vector<double*> mOutputPointers;
    std::vector<std::unique_ptr<IInputChannel>> mInputChannels;
    std::vector<std::unique_ptr<IOutputChannel>> mOutputChannels;
    // Priority-inheriting where the system allows (see PriorityInheritance.h).
    std::recursive_mutex mMutex;
    int32_t mHostParamCount = 0;
};
