/*
 * Loads a VST 2 library with dlopen, calls its entry point with the static HostCallback, and
 * checks the returned record's magic. It then stores this in effect->user so that later callbacks
 * reach OnHostCall on the right instance. Dispatch forwards to the plug-in's dispatcher and
 * returns 0 when no effect is loaded, so the helpers do nothing before Load or after Unload.
 * OnHostCall answers the plug-in from HostIdentity, the sample rate and the block size. It fills
 * time info from HostTransport, and records automation, MIDI and window-size requests in
 * HostRecorder.
 */
#include "PluginHost.h"

#include "TextParsing.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
using EntryPoint = AEffect* (*)(audioMasterCallback);

// Calls a plug-in makes from inside its entry point come before the host can tie the AEffect
// to an instance; they go to the instance being loaded on this thread.
thread_local PluginHost* tLoadingHost = nullptr;

// Host buffers for plug-in strings are far larger than the VST limits: plug-ins that overrun
// those limits are common, and a roomy buffer keeps the host alive through it.
constexpr size_t kStringBufferSize = 256;

// The host answers 1 to audioMasterCanDo for these strings and 0 for any other query.
const char* const kHostCanDo[] = {
    "sendVstEvents",       "sendVstMidiEvent", "sendVstTimeInfo",  "receiveVstEvents",
    "receiveVstMidiEvent", "sizeWindow",       "startStopProcess", "supplyIdle",
};

// Copies at most limit-1 bytes and always terminates, so ptr must have room for limit bytes. A
// null ptr is ignored.
void CopyHostString(void* ptr, const std::string& text, size_t limit)
{
    if (ptr)
    {
        const size_t count = std::min(text.size(), limit - 1);
        std::memcpy(ptr, text.data(), count);
        static_cast<char*>(ptr)[count] = '\0';
    }
}

// A speaker arrangement record for n channels; longer than declared when n > 8.
std::vector<unsigned char> MakeArrangement(int channels)
{
    // Example: 10 channels add two VstSpeakerProperties records after the struct.
    const size_t extra = channels > 8 ? static_cast<size_t>(channels - 8) : 0;
    std::vector<unsigned char> storage(sizeof(VstSpeakerArrangement) +
                                       extra * sizeof(VstSpeakerProperties));
    auto* arrangement = reinterpret_cast<VstSpeakerArrangement*>(storage.data());
    arrangement->numChannels = channels;
    arrangement->type = channels == 0   ? kSpeakerArrEmpty
                        : channels == 1 ? kSpeakerArrMono
                        : channels == 2 ? kSpeakerArrStereo
                                        : kSpeakerArrUserDefined;
    for (int i = 0; i < channels; ++i)
    {
        VstSpeakerProperties& speaker = arrangement->speakers[i];
        // Mono gets kSpeakerM. Otherwise channels alternate L and R by index, so three channels
        // are L, R, L, named "1", "2" and "3".
        speaker.type = channels == 1 ? kSpeakerM : (i % 2 == 0 ? kSpeakerL : kSpeakerR);
        std::snprintf(speaker.name, sizeof speaker.name, "%d", i + 1);
    }
    return storage;
}
} // namespace

PluginHost::PluginHost(HostIdentity identity) : mIdentity(std::move(identity)) {}

PluginHost::~PluginHost()
{
    Unload();
}

bool PluginHost::Load(const std::string& path, std::string& error)
{
    // Releases any previously loaded instance, so the same host can load again.
    Unload();
    // A path without a slash would be searched for on the library path, not taken as a file.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    mLibrary = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!mLibrary)
    {
        const char* reason = dlerror();
        error = "cannot load " + path + ": " + (reason ? reason : "unknown error");
        return false;
    }
    // VSTPluginMain is preferred, and the older "main" symbol is the fallback.
    auto entry = reinterpret_cast<EntryPoint>(dlsym(mLibrary, "VSTPluginMain"));
    if (!entry)
    {
        entry = reinterpret_cast<EntryPoint>(dlsym(mLibrary, "main"));
    }
    if (!entry)
    {
        error = path + " exports neither VSTPluginMain nor main";
        Unload();
        return false;
    }
    // Set only for the duration of the entry call, while effect->user is not yet set. Callbacks
    // made inside the entry point on this thread reach this instance.
    tLoadingHost = this;
    AEffect* effect = entry(&PluginHost::HostCallback);
    tLoadingHost = nullptr;
    if (!effect || effect->magic != kEffectMagic)
    {
        error = path + (effect ? ": the entry point returned a record without the VST magic"
                               : ": the entry point returned no effect");
        Unload();
        return false;
    }
    // From here on, HostCallback finds this instance through user rather than through
    // tLoadingHost.
    effect->user = this;
    mEffect = effect;
    // The transport gets the current rate before effOpen, in case the plug-in asks for time while
    // opening.
    mTransport.SetSampleRate(mSampleRate);
    Dispatch(effOpen);
    return true;
}

void PluginHost::Unload()
{
    if (mEffect)
    {
        // Suspends before effClose, so the plug-in always sees stop-process and mains-off first.
        if (mResumed)
        {
            Suspend();
        }
        Dispatch(effClose);
        // Cleared before dlclose, so Dispatch returns 0 instead of calling into unmapped code.
        mEffect = nullptr;
    }
    if (mLibrary)
    {
        dlclose(mLibrary);
        mLibrary = nullptr;
    }
}

intptr_t PluginHost::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                              float opt) const
{
    return mEffect ? mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt) : 0;
}

void PluginHost::SetSampleRate(double sampleRate)
{
    mSampleRate = sampleRate;
    mTransport.SetSampleRate(sampleRate);
    // VST 2 passes the sample rate in the float opt argument, not in value.
    Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
}

void PluginHost::SetBlockSize(int maxFrames)
{
    mBlockSize = maxFrames;
    Dispatch(effSetBlockSize, 0, maxFrames);
}

bool PluginHost::SetChannelCounts(int inputs, int outputs)
{
    std::vector<unsigned char> in = MakeArrangement(inputs);
    std::vector<unsigned char> out = MakeArrangement(outputs);
    // The input arrangement goes in value and the output one in ptr. Both vectors stay alive until
    // Dispatch returns.
    return Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(in.data()),
                    out.data()) != 0;
}

bool PluginHost::SetDoublePrecision(bool useDouble)
{
    // Double precision is refused without effFlagsCanDoubleReplacing. A request for 32-bit is
    // always sent.
    if (useDouble && !(mEffect && (mEffect->flags & effFlagsCanDoubleReplacing)))
    {
        return false;
    }
    Dispatch(effSetProcessPrecision, 0,
             useDouble ? kVstProcessPrecision64 : kVstProcessPrecision32);
    return true;
}

void PluginHost::Resume()
{
    // Mains go on before start-process; Suspend undoes these in the reverse order.
    Dispatch(effMainsChanged, 0, 1);
    Dispatch(effStartProcess);
    mResumed = true;
}

void PluginHost::Suspend()
{
    Dispatch(effStopProcess);
    Dispatch(effMainsChanged, 0, 0);
    mResumed = false;
}

std::string PluginHost::DispatchString(int32_t opcode, int32_t index, size_t bufferSize) const
{
    // The buffer is never smaller than kStringBufferSize, and its last byte is forced to NUL after
    // the call.
    std::vector<char> buffer(std::max(bufferSize, kStringBufferSize), '\0');
    Dispatch(opcode, index, 0, buffer.data());
    buffer.back() = '\0';
    return buffer.data();
}

std::string PluginHost::ParameterName(int index) const
{
    return DispatchString(effGetParamName, index, kStringBufferSize);
}

std::string PluginHost::ParameterLabel(int index) const
{
    return DispatchString(effGetParamLabel, index, kStringBufferSize);
}

std::string PluginHost::ParameterDisplay(int index) const
{
    return DispatchString(effGetParamDisplay, index, kStringBufferSize);
}

int PluginHost::FindParameter(const std::string& name) const
{
    const std::string wanted = TextParsing::Lowercase(name);
    // A linear scan with one dispatcher call per parameter. When names repeat, the lowest index
    // wins.
    for (int i = 0; i < ParameterCount(); ++i)
    {
        if (TextParsing::Lowercase(ParameterName(i)) == wanted)
        {
            return i;
        }
    }
    return -1;
}

void PluginHost::SetParameter(int index, float normalized) const
{
    // Out-of-range indices are ignored here, and GetParameter returns 0.0 for them.
    if (mEffect && index >= 0 && index < mEffect->numParams)
    {
        mEffect->setParameter(mEffect, index, normalized);
    }
}

float PluginHost::GetParameter(int index) const
{
    if (mEffect && index >= 0 && index < mEffect->numParams)
    {
        return mEffect->getParameter(mEffect, index);
    }
    return 0.0f;
}

std::string PluginHost::CanDo(const char* what) const
{
    const intptr_t answer = Dispatch(effCanDo, 0, 0, const_cast<char*>(what));
    // A positive answer means yes, a negative one no, and zero don't know, which is also the
    // result with no effect loaded.
    return answer > 0 ? "yes" : answer < 0 ? "no" : "don't know";
}

intptr_t PluginHost::HostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                  void* ptr, float opt)
{
    // The instance comes from user once it is set, otherwise from the instance loading on this
    // thread. When neither exists, the call answers 0.
    PluginHost* host =
        effect && effect->user ? static_cast<PluginHost*>(effect->user) : tLoadingHost;
    // audioMasterVersion is answered even without an instance, for example during an entry call on
    // another thread.
    if (opcode == audioMasterVersion)
    {
        return kVstVersion;
    }
    return host ? host->OnHostCall(opcode, index, value, ptr, opt) : 0;
}

intptr_t PluginHost::OnHostCall(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode)
    {
    case audioMasterAutomate:
        mRecorder.AddAutomation(AutomationRecord::Kind::Automate, index, opt);
        return 1;
    case audioMasterBeginEdit:
        mRecorder.AddAutomation(AutomationRecord::Kind::BeginEdit, index, 0.0f);
        return 1;
    case audioMasterEndEdit:
        mRecorder.AddAutomation(AutomationRecord::Kind::EndEdit, index, 0.0f);
        return 1;
    case audioMasterGetTime:
    {
        // One record per thread: the audio and the editor thread may both ask, and each
        // reads its answer after the call returns.
        thread_local VstTimeInfo info;
        // Returns a pointer to the calling thread's record, or 0 when Fill declines.
        return mTransport.Fill(info) ? reinterpret_cast<intptr_t>(&info) : 0;
    }
    case audioMasterProcessEvents:
    {
        const auto* events = static_cast<const VstEvents*>(ptr);
        if (!events)
        {
            return 0;
        }
        for (int32_t i = 0; i < events->numEvents; ++i)
        {
            const VstEvent* event = events->events[i];
            if (event && event->type == kVstMidiType)
            {
                const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
                // Short MIDI always passes three bytes.
                mRecorder.AddMidi(midi->deltaFrames,
                                  reinterpret_cast<const uint8_t*>(midi->midiData), 3);
            }
            else if (event && event->type == kVstSysExType)
            {
                const auto* sysex = reinterpret_cast<const VstMidiSysexEvent*>(event);
                // SysEx events with no dump or a size of zero or less are skipped.
                if (sysex->sysexDump && sysex->dumpBytes > 0)
                {
                    mRecorder.AddMidi(sysex->deltaFrames,
                                      reinterpret_cast<const uint8_t*>(sysex->sysexDump),
                                      static_cast<size_t>(sysex->dumpBytes));
                }
            }
        }
        return 1;
    }
    case audioMasterWantMidi:
        return 1;
    case audioMasterGetSampleRate:
        // The rate is truncated to an integer, so 44100.0 answers 44100.
        return static_cast<intptr_t>(mSampleRate);
    case audioMasterGetBlockSize:
        return mBlockSize;
    case audioMasterSizeWindow:
        // VST 2 passes the requested width in index and the height in value.
        mRecorder.RequestSize(index, static_cast<int>(value));
        return 1;
    case audioMasterGetVendorString:
        CopyHostString(ptr, mIdentity.vendor, kVstMaxVendorStrLen);
        return 1;
    case audioMasterGetProductString:
        CopyHostString(ptr, mIdentity.product, kVstMaxProductStrLen);
        return 1;
    case audioMasterGetVendorVersion:
        return mIdentity.vendorVersion;
    case audioMasterCanDo:
        if (ptr)
        {
            for (const char* feature : kHostCanDo)
            {
                if (std::strcmp(static_cast<const char*>(ptr), feature) == 0)
                {
                    return 1;
                }
            }
        }
        return 0;
    default:
        return 0;
    }
}
