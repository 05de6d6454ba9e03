// The dispatcher: every opcode the host sends through the effect record.
#include "plugin/IPlugVST.h"

#include "plugin/TextCopy.h"
#include "plugin/Trace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Longest texts written into host buffers, terminator included. Parameter texts are shorter
// than this in practice; hosts give at least 64 bytes there, some only 32.
constexpr size_t kParamTextSize = 32;

// Saturates instead of truncating: on a 64-bit host, 0x100000000 would wrap to 0 under a plain
// cast but becomes INT_MAX here.
int ClampToInt(intptr_t value)
{
    return static_cast<int>(std::clamp<intptr_t>(value, INT_MIN, INT_MAX));
}
} // namespace

intptr_t IPlugVST::VSTDispatcher(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                 void* ptr, float opt)
{
    // A missing effect record or object answers 0 to every opcode.
    auto* plug = effect ? static_cast<IPlugVST*>(effect->object) : nullptr;
    if (!plug)
    {
        return 0;
    }
    switch (opcode)
    {
    case effIdle:
        return 0;
    case effEditIdle:
        // Not under the plug-in lock: the editor holds it only to copy what the plug-in side
        // published and to change a parameter, so the audio thread is not held up by drawing.
        if (IEditorSurface* graphics = plug->GetGraphics(); graphics && graphics->WindowIsOpen())
        {
            graphics->Idle();
        }
        return 0;
    case effEditGetRect:
        // Not under the plug-in lock either: the editor's scale may be read from the screen
        // first. Only the GUI thread asks for the rectangle or changes it.
        if (ptr && plug->GetGraphics())
        {
            plug->GraphicsResized();
            *static_cast<ERect**>(ptr) = &plug->mEditorRect;
            return 1;
        }
        return 0;
    case effEditOpen:
    case effEditClose:
        // Not under the plug-in lock either: opening and closing the window are X server round
        // trips, and the editor's controls belong to the GUI thread.
        try
        {
            return plug->Dispatch(opcode, index, value, ptr, opt);
        }
        catch (...)
        {
            return 0;
        }
    case effClose:
        Trace("IPlugVST::VSTDispatcher", "effClose");
        {
            // The empty scope waits for a callback that holds the plug-in lock to release it
            // before the object is deleted.
            Lock lock(plug->Mutex());
        }
        delete plug;
        return 0;
    case effProcessEvents:
    {
        // The audio thread's entry for MIDI: its lock wait is measured like a process call's.
        const auto lock = plug->mAudioLockWait.Acquire(plug->Mutex());
        return plug->ProcessEvents(static_cast<const VstEvents*>(ptr));
    }
    case effVendorSpecific:
        // The real-time figures query is answered without the lock, ahead of any other
        // vendor-specific request.
        if (index == kSovelRtStatsIndex)
        {
            return plug->ReadRtStats(value, ptr);
        }
        if (index == kVendorValueText)
        {
            // The value-to-text request leaves the switch so that Dispatch answers it under the
            // lock. Every other index reaches VendorSpecific unlocked.
            break;
        }
        try
        {
            return plug->VendorSpecific(index, value, ptr, opt);
        }
        catch (...)
        {
            return 0;
        }
    case effGetChunk:
    case effSetChunk:
        // Not under the plug-in lock: the chunk operations take it themselves, in short steps.
        try
        {
            return opcode == effGetChunk ? plug->GetChunk(index, static_cast<void**>(ptr))
                                         : plug->SetChunk(index, value, ptr);
        }
        catch (...)
        {
            return 0;
        }
    default:
        break;
    }
    // Every opcode not answered above runs in Dispatch with the plug-in lock held for the whole
    // call.
    Lock lock(plug->Mutex());
    try
    {
        return plug->Dispatch(opcode, index, value, ptr, opt);
    }
    catch (...)
    {
        // Nothing may unwind into the host.
        return 0;
    }
}

intptr_t IPlugVST::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    Trace("IPlugVST::VSTDispatcher", "opcode:%d index:%d", opcode, index);
    auto* text = static_cast<char*>(ptr);
    switch (opcode)
    {
    case effOpen:
        // Host setup comes first, and then ParameterChanged is called for each parameter, from
        // index 0 up.
        InitForHost();
        for (int i = 0; i < NParams(); ++i)
        {
            ParameterChanged(i);
        }
        return 0;
    case effSetProgram:
        // Also with state chunks: the programs are the plug-in's own memories, and an edit
        // made in one must survive switching to another and back.
        StoreCurrentPreset();
        LoadPreset(ClampToInt(value));
        return 0;
    case effGetProgram:
        return CurrentPreset();
    case effSetProgramName:
        if (text)
        {
            // The name is copied into a buffer of the slot's name size, so StoreCurrentPreset
            // never gets more than that, terminator included.
            char name[IPresetSlot::kNameSize];
            CopyText(name, text, sizeof(name));
            StoreCurrentPreset(name);
        }
        return 0;
    case effGetProgramName:
        CopyText(text, PresetName(CurrentPreset()), kVstMaxProgNameLen);
        return 0;
    case effGetParamLabel:
        if (const IParameter* param = GetParam(index))
        {
            CopyText(text, param->Label(), kParamTextSize);
        }
        return 0;
    case effGetParamDisplay:
        if (const IParameter* param = GetParam(index); param && text)
        {
            // Formatted into the parameter's full-size buffer first and only then cut to
            // kParamTextSize.
            char display[IParameter::kFormatBufferSize];
            param->FormatValue(param->Value(), false, display, sizeof(display));
            CopyText(text, display, kParamTextSize);
        }
        return 0;
    case effGetParamName:
        if (const IParameter* param = GetParam(index))
        {
            CopyText(text, param->Name(), kParamTextSize);
        }
        return 0;
    case effSetSampleRate:
        // A rate of 0, below 0 or not a number would break every rate-derived period.
        if (std::isfinite(opt) && opt > 0.0f)
        {
            SetSampleRate(opt);
            OnReset();
        }
        return 0;
    case effSetBlockSize:
        ResizeBlockBuffers(ClampToInt(value));
        OnReset();
        return 0;
    case effMainsChanged:
        Activate(value != 0);
        // Only switching off resets, and that reset runs after Activate(false).
        if (value == 0)
        {
            OnReset();
        }
        return 0;
    case effEditOpen:
        if (IEditorSurface* graphics = GetGraphics(); graphics && graphics->OpenWindow(ptr))
        {
            GuiOpened();
            return 1;
        }
        return 0;
    case effEditClose:
        if (IEditorSurface* graphics = GetGraphics())
        {
            // GuiClosed runs while the window still exists. The call reports success whenever an
            // editor is set.
            GuiClosed();
            graphics->CloseWindow();
            return 1;
        }
        return 0;
    case effIdentify:
        return kEffectIdentify;
    case effCanBeAutomated:
        return 1;
    case effGetProgramNameIndexed:
        if (!text)
        {
            return 0;
        }
        CopyText(text, PresetName(index), kVstMaxProgNameLen);
        // An empty name answers 0, so the host can tell an unnamed slot from a named one.
        return text[0] != '\0' ? 1 : 0;
    case effGetInputProperties:
        return GetPinProperties(index, static_cast<VstPinProperties*>(ptr), true);
    case effGetOutputProperties:
        return GetPinProperties(index, static_cast<VstPinProperties*>(ptr), false);
    case effGetPlugCategory:
        return IsInstrument() ? kPlugCategSynth : kPlugCategEffect;
    case effSetSpeakerArrangement:
        // For this opcode, value carries the input arrangement as a pointer and ptr carries the
        // output arrangement.
        return SetSpeakerArrangement(reinterpret_cast<const VstSpeakerArrangement*>(value),
                                     static_cast<const VstSpeakerArrangement*>(ptr));
    case effGetEffectName:
        CopyText(text, EffectName(), kVstMaxEffectNameLen);
        return text ? 1 : 0;
    case effGetVendorString:
        CopyText(text, VendorName(), kVstMaxVendorStrLen);
        return text ? 1 : 0;
    case effGetProductString:
        CopyText(text, ProductName(), kVstMaxProductStrLen);
        return text ? 1 : 0;
    case effVendorSpecific:
        if (index != kVendorValueText || !text)
        {
            return 0;
        }
        // Here value is the parameter index and opt is the value to format. An index outside 0 to
        // NParams()-1 leaves the buffer untouched but still answers kVendorSpecificDone.
        if (const IParameter* param =
                value >= 0 && value < NParams() ? GetParam(ClampToInt(value)) : nullptr)
        {
            char display[IParameter::kFormatBufferSize];
            param->FormatValue(opt, true, display, sizeof(display));
            CopyText(text, display, kParamTextSize);
        }
        return kVendorSpecificDone;
    case effCanDo:
        return CanDo(text);
    case effGetVstVersion:
        return kVstVersion;
    case effGetMidiKeyName:
        if (auto* key = static_cast<MidiKeyName*>(ptr))
        {
            // The name is emptied first, so nothing stale is left if NoteName writes nothing. The
            // last byte is forced to a terminator afterwards.
            key->keyName[0] = '\0';
            const bool named = NoteName(key->thisKeyNumber, key->keyName);
            key->keyName[kVstMaxNameLen - 1] = '\0';
            return named ? 1 : 0;
        }
        return 0;
    case effGetSpeakerArrangement:
        // Both answers point at members of this object. Either pointer may be absent, and 1 is
        // returned regardless.
        if (value)
        {
            *reinterpret_cast<VstSpeakerArrangement**>(value) = &mInputArrangement;
        }
        if (ptr)
        {
            *static_cast<VstSpeakerArrangement**>(ptr) = &mOutputArrangement;
        }
        return 1;
    case effProcessVarIo:
    default:
        return 0;
    }
}

intptr_t IPlugVST::GetChunk(int index, void** data)
{
    if (!data)
    {
        return 0;
    }
    // Only one chunk request runs at a time. The pointer handed to the host points into the buffer
    // used here, so it holds only until the next request of the same kind clears that buffer.
    std::lock_guard<std::mutex> chunkLock(mChunkMutex);
    // Index 0 is the bank and any other index is a program. Only a bank with state chunks enabled
    // carries extra state.
    IStateChunk& chunk = index == 0 ? mBankChunk : mProgramChunk;
    const bool bank = index == 0 && DoesStateChunks();
    bool saved = false;
    {
        Lock lock(Mutex());
        chunk.Clear();
        // Each appended value is little-endian. A failed append makes saved false, and the &&
        // chain skips every later step.
        saved = chunk.PutInt32(kChunkMagic) && chunk.PutInt32(kChunkVersion);
        if (index == 0)
        {
            // For a bank, the current program's edits are stored into its preset before SaveState
            // runs.
            StoreCurrentPreset();
        }
        saved = saved && SaveState(chunk) && (!bank || CaptureExtraState());
    }
    // The extra state captured under the lock is appended after the lock is released, which keeps
    // the hold short.
    saved = saved && (!bank || AppendExtraState(chunk));
    if (!saved || chunk.Size() == 0)
    {
        return 0;
    }
    *data = chunk.Data();
    return chunk.Size();
}

intptr_t IPlugVST::SetChunk(int index, intptr_t size, const void* data)
{
    // An empty or negative size holds no state; loading it would only reset parameter 0.
    if (!data || size <= 0 || size > INT_MAX)
    {
        return 0;
    }
    std::lock_guard<std::mutex> chunkLock(mChunkMutex);
    IStateChunk& chunk = index == 0 ? mBankChunk : mProgramChunk;
    chunk.Clear();
    // Sizes above INT_MAX were rejected above because PutBytes takes an int count.
    if (!chunk.PutBytes(data, static_cast<int>(size)))
    {
        return 0;
    }
    // Chunks from older writers have no header and start with the first value.
    int32_t version = 0;
    int position = 0;
    int32_t magic = 0;
    // Position is where the parameter values start. It is 8 after a header, and 0 for a headerless
    // chunk, where version stays 0. It is -1 when the magic is present but the version can't be
    // read, as in a 4-byte chunk.
    if (chunk.GetInt32(0, magic) && magic == kChunkMagic)
    {
        position = chunk.GetInt32(4, version) ? kChunkHeaderSize : -1;
    }
    // The extra state follows the parameter values; it is prepared before the lock is taken.
    const bool bank = index == 0 && DoesStateChunks() && position >= 0;
    // Extra state starts just past the parameter values, at 8 bytes each: with a header and 3 host
    // parameters it starts at 8 + 24 = 32. A chunk that isn't a bank needs none, so extraRead is
    // true.
    const bool extraRead = !bank || ReadExtraState(chunk, position + 8 * NHostParams());
    {
        Lock lock(Mutex());
        // LoadState's result replaces position. A negative result blocks applying the extra state,
        // pushing to the GUI and success.
        position = LoadState(chunk, position);
        if (bank && extraRead && position >= 0)
        {
            ApplyExtraState();
        }
        // Program chunks and chunks without a current header are stored into the current preset. A
        // current-version bank is not.
        if (index != 0 || version < kChunkVersion)
        {
            StoreCurrentPreset();
        }
        if (position >= 0)
        {
            PushParametersToGui();
        }
    }
    if (bank)
    {
        // Prepared extra state is dropped after every bank load, even when it was not applied.
        DiscardExtraState();
    }
    return position >= 0 && extraRead ? 1 : 0;
}

intptr_t IPlugVST::ReadRtStats(intptr_t mode, void* ptr) noexcept
{
    auto* stats = static_cast<SovelRtStats*>(ptr);
    if (!stats || (mode != kSovelRtStatsRead && mode != kSovelRtStatsReadAndReset))
    {
        return 0;
    }
    // The second argument is true for the read-and-reset mode.
    mAudioLockWait.Read(*stats, mode == kSovelRtStatsReadAndReset);
    stats->allocatorFallbacks = AllocatorFallbacks();
    // Answers with the query's own index. A null structure or an unknown mode answers 0.
    return kSovelRtStatsIndex;
}

intptr_t IPlugVST::ProcessEvents(const VstEvents* events)
{
    if (!events)
    {
        return 0;
    }
    for (int32_t i = 0; i < events->numEvents; ++i)
    {
        VstEvent* event = events->events[i];
        if (!event)
        {
            continue;
        }
        // Only MIDI events become messages. Any other event type is handed on to the host.
        if (event->type == kVstMidiType)
        {
            const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
            IMidiMessage message;
            message.mOffset = midi->deltaFrames;
            // Going through uint8_t keeps a status such as 0x90 at 144 instead of a negative char.
            message.mStatus = static_cast<uint8_t>(midi->midiData[0]);
            message.mData1 = static_cast<uint8_t>(midi->midiData[1]);
            message.mData2 = static_cast<uint8_t>(midi->midiData[2]);
            ProcessMidiMessage(message);
        }
        else
        {
            SendVstEvent(*event);
        }
    }
    return 1;
}

intptr_t IPlugVST::GetPinProperties(int index, VstPinProperties* properties, bool isInput)
{
    const int count = isInput ? NInChannels() : NOutChannels();
    if (!properties || index < 0 || index >= count)
    {
        return 0;
    }
    properties->flags = kVstPinIsActive;
    // The first channel of each pair carries the stereo flag.
    if (index % 2 == 0 && index < count - 1)
    {
        properties->flags |= kVstPinIsStereo;
    }
    std::snprintf(properties->label, sizeof(properties->label), isInput ? "Input %d" : "Output %d",
                  index + 1);
    return 1;
}

intptr_t IPlugVST::SetSpeakerArrangement(const VstSpeakerArrangement* inputs,
                                         const VstSpeakerArrangement* outputs)
{
    if (inputs)
    {
        // Clamped to the plug-in's count: 6 offered to 2 inputs connects both, and a negative
        // count disconnects them all.
        const int connected = std::clamp(inputs->numChannels, 0, NInChannels());
        SetInputConnections(0, connected, true);
        SetInputConnections(connected, NInChannels() - connected, false);
    }
    if (outputs)
    {
        const int connected = std::clamp(outputs->numChannels, 0, NOutChannels());
        SetOutputConnections(0, connected, true);
        SetOutputConnections(connected, NOutChannels() - connected, false);
    }
    return 1;
}

intptr_t IPlugVST::CanDo(const char* text)
{
    if (!text)
    {
        return 0;
    }
    if (std::strcmp(text, "receiveVstTimeInfo") == 0)
    {
        return 1;
    }
    if (mDoesMidi)
    {
        for (const char* midiCanDo :
             {"sendVstEvents", "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent"})
        {
            if (std::strcmp(text, midiCanDo) == 0)
            {
                return 1;
            }
        }
    }
    if (std::strcmp(text, "hasCockosExtensions") == 0)
    {
        // The host's question sets the flag, and the special answer confirms the extension to it.
        mHostExtensions |= kExtensionBase;
        return kExtensionAnswer;
    }
    if (std::strcmp(text, "hasCockosViewAsConfig") == 0)
    {
        mHostExtensions |= kExtensionViewAsConfig;
        return kExtensionAnswer;
    }
    return 0;
}
