/*
 * Adapts the framework to the VST host interface. The constructor fills the AEffect record: its
 * function pointers and its object field route the host's calls back to this instance, and its
 * flags, counts, latency, id and version come from the base's configuration. Every call to the
 * host goes through CallHost, which returns 0 when no callback was given, so parameter reporting,
 * time queries, host detection, window sizing and MIDI output fall back to defaults without a
 * host. InitForHost runs once, detects the host, narrows the channel layout for listed hosts and
 * then refreshes the speaker arrangements. The parameter entry points take the plug-in lock, and
 * the setter clamps the value, mirrors it to the editor and dispatches it.
 */
#include "plugin/IPlugVST.h"

#include "plugin/Trace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace
{
// The fields asked of the host for transport queries; a reply counts as usable when at least one
// of these bits is set.
constexpr int32_t kTransportFlags =
    kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid | kVstTimeSigValid;

// Hosts (by detected id) that handle only a stereo input, and hosts that need at least one
// stereo pair to be offered.
constexpr int kHostsLimitedToStereo[] = {15, 17, 18, 20};
constexpr int kHostsNeedingStereoPair[] = {5, 9, 15, 17, 18, 20};

// Kept inside the host's product-string buffer; the host writes at most 64 chars.
constexpr int kHostProductSize = 256;

// Maps a channel count to a speaker arrangement type; counts above two become user-defined, so 4
// channels give kSpeakerArrUserDefined with numChannels 4.
void SetArrangement(VstSpeakerArrangement& arrangement, int channels)
{
    arrangement.numChannels = channels;
    switch (channels)
    {
    case 0:
        arrangement.type = kSpeakerArrEmpty;
        break;
    case 1:
        arrangement.type = kSpeakerArrMono;
        break;
    case 2:
        arrangement.type = kSpeakerArrStereo;
        break;
    default:
        arrangement.type = kSpeakerArrUserDefined;
        break;
    }
}
} // namespace

IPlugVST::IPlugVST(audioMasterCallback hostCallback, int nParams, const char* channelIO,
                   int nPresets, const char* effectName, const char* productName,
                   const char* vendorName, int vendorVersion, int uniqueId, int vendorId,
                   int latency, bool doesMidi, bool doesStateChunks, bool isInstrument)
    : IPlugBase(nParams, channelIO, nPresets, effectName, productName, vendorName, vendorVersion,
                uniqueId, vendorId, latency, doesMidi, doesStateChunks, isInstrument),
      mHostCallback(hostCallback), mDoesMidi(doesMidi)
{
    Trace("IPlugVST::IPlugVST", "%s", effectName);
    mAEffect.magic = kEffectMagic;
    mAEffect.dispatcher = VSTDispatcher;
    mAEffect.process = VSTProcess;
    mAEffect.processReplacing = VSTProcessReplacing;
    mAEffect.processDoubleReplacing = VSTProcessDoubleReplacing;
    mAEffect.setParameter = VSTSetParameter;
    mAEffect.getParameter = VSTGetParameter;
    mAEffect.numPrograms = NPresets();
    // Only the constructed count is exposed, so parameters appended later stay invisible to the
    // host.
    mAEffect.numParams = NHostParams();
    mAEffect.flags = effFlagsCanReplacing | effFlagsCanDoubleReplacing;
    if (doesStateChunks)
    {
        mAEffect.flags |= effFlagsProgramChunks;
    }
    // A mono input is legal with any output count, since -1 matches any count.
    if (LegalIO(1, -1))
    {
        mAEffect.flags |= effFlagsCanMono;
    }
    if (isInstrument)
    {
        mAEffect.flags |= effFlagsIsSynth;
    }
    mAEffect.initialDelay = latency;
    mAEffect.ioRatio = 1.0f;
    mAEffect.object = this;
    mAEffect.uniqueID = uniqueId;
    // Decimal form, so a packed 0x010203 is reported as 10203.
    mAEffect.version = VersionNumber(true);
    // Runs after the base constructor has created the channels, so the counts are final for now.
    UpdateArrangements();

    SetInputConnections(0, NInChannels(), true);
    SetOutputConnections(0, NOutChannels(), true);
    // Gives the scratch buffers a size before the host announces a block size.
    ResizeBlockBuffers(kDefaultBlockSize);
}

// Must run again whenever the channel counts change, or the host sees stale counts and
// arrangements.
void IPlugVST::UpdateArrangements()
{
    mAEffect.numInputs = NInChannels();
    mAEffect.numOutputs = NOutChannels();
    SetArrangement(mInputArrangement, NInChannels());
    SetArrangement(mOutputArrangement, NOutChannels());
}

intptr_t IPlugVST::CallHost(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                            float opt) noexcept
{
    // Without a callback every query yields 0, which callers read as a null time pointer, an empty
    // product string or a refused event.
    return mHostCallback ? mHostCallback(&mAEffect, opcode, index, value, ptr, opt) : 0;
}

void IPlugVST::BeginParameterEdit(int index)
{
    // Parameters appended after construction fail this test and are never reported.
    if (IsHostParam(index))
    {
        CallHost(audioMasterBeginEdit, index);
    }
}

void IPlugVST::InformHostOfParameterChange(int index, double normalized)
{
    if (IsHostParam(index))
    {
        CallHost(audioMasterAutomate, index, 0, nullptr, static_cast<float>(normalized));
    }
}

void IPlugVST::EndParameterEdit(int index)
{
    if (IsHostParam(index))
    {
        CallHost(audioMasterEndEdit, index);
    }
}

const VstTimeInfo* IPlugVST::HostTimeInfo(int32_t flags) noexcept
{
    return reinterpret_cast<const VstTimeInfo*>(CallHost(audioMasterGetTime, 0, flags));
}

int IPlugVST::SamplePosition() noexcept
{
    const VstTimeInfo* info = HostTimeInfo(0);
    // The negated comparison also rejects a NaN position.
    if (!info || !(info->samplePos >= 0.0))
    {
        return 0;
    }
    // Rounded to the nearest frame; a position past the int range saturates.
    const double rounded = info->samplePos + 0.5;
    // For example, 1000.4 becomes 1000.9 and truncates to 1000.
    return rounded < static_cast<double>(INT_MAX) ? static_cast<int>(rounded) : INT_MAX;
}

double IPlugVST::Tempo() noexcept
{
    const VstTimeInfo* info = HostTimeInfo(kVstTempoValid);
    // Requires the host to vouch for the tempo; a negative tempo or a missing flag gives 0.
    if (info && (info->flags & kVstTempoValid) && info->tempo >= 0.0)
    {
        return info->tempo;
    }
    return 0.0;
}

void IPlugVST::TimeSignature(int& numerator, int& denominator) noexcept
{
    // Zeroed first, so the caller sees 0/0 whenever the host gives nothing usable.
    numerator = 0;
    denominator = 0;
    const VstTimeInfo* info = HostTimeInfo(kVstTimeSigValid);
    if (info && (info->flags & kVstTimeSigValid) && info->timeSigNumerator >= 0 &&
        info->timeSigDenominator >= 0)
    {
        numerator = info->timeSigNumerator;
        denominator = info->timeSigDenominator;
    }
}

void IPlugVST::TransportInfo(ITransportInfo& info) noexcept
{
    // Reset, so every field the host does not vouch for keeps its ITransportInfo default.
    info = ITransportInfo{};
    const VstTimeInfo* host = HostTimeInfo(kTransportFlags);
    if (!host || !(host->flags & kTransportFlags))
    {
        return;
    }
    // Copied whenever any requested flag is set, without a validity check of its own.
    info.mSamplePosition = host->samplePos;
    if ((host->flags & kVstPpqPosValid) && host->ppqPos >= 0.0)
    {
        info.mPpqPosition = host->ppqPos;
    }
    if ((host->flags & kVstTempoValid) && host->tempo > 0.0)
    {
        info.mTempo = host->tempo;
    }
    if ((host->flags & kVstBarsValid) && host->barStartPos >= 0.0)
    {
        info.mBarStart = host->barStartPos;
    }
    if ((host->flags & kVstCyclePosValid) && host->cycleStartPos >= 0.0 && host->cycleEndPos >= 0.0)
    {
        info.mCycleStart = host->cycleStartPos;
        info.mCycleEnd = host->cycleEndPos;
    }
    if ((host->flags & kVstTimeSigValid) && host->timeSigNumerator > 0 &&
        host->timeSigDenominator > 0)
    {
        info.mNumerator = host->timeSigNumerator;
        info.mDenominator = host->timeSigDenominator;
    }
    info.mPlaying = (host->flags & kVstTransportPlaying) != 0;
    info.mCycleActive = (host->flags & kVstTransportCycleActive) != 0;
    constexpr int32_t kMusicalFlags =
        kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
    // True only when all four musical flags are set, tempo and signature are positive and the
    // stored ppq and bar positions are non-negative.
    info.mMusicalTime = (host->flags & kMusicalFlags) == kMusicalFlags &&
                        info.mPpqPosition >= 0.0 && info.mBarStart >= 0.0 && host->tempo > 0.0 &&
                        host->timeSigNumerator > 0 && host->timeSigDenominator > 0;
}

bool IPlugVST::HostTransportPlaying() noexcept
{
    const VstTimeInfo* info = HostTimeInfo(kTransportFlags);
    if (!info || !(info->flags & kTransportFlags))
    {
        // Without usable transport information the transport counts as playing.
        return true;
    }
    return (info->flags & kVstTransportPlaying) != 0;
}

int IPlugVST::HostId()
{
    // SetHost replaces kHostNotDetected, so detection queries the host only on the first call.
    if (IPlugBase::HostId() == kHostNotDetected)
    {
        char product[kHostProductSize] = {};
        CallHost(audioMasterGetProductString, 0, 0, product);
        // Terminates the string even if the host filled the whole buffer.
        product[kHostProductSize - 1] = '\0';
        int version = 0;
        // The version is asked only when a product string came back; otherwise it stays 0.
        if (product[0] != '\0')
        {
            // The host reports MM*10000 + mm*100 + pp; we keep 0xMMmmpp.
            const int64_t decimal = CallHost(audioMasterGetVendorVersion);
            // For example, 20105 becomes 2*65536 + 1*256 + 5, that is 0x020105.
            version = static_cast<int>((decimal / 10000) * 65536 + ((decimal % 10000) / 100) * 256 +
                                       decimal % 100);
        }
        SetHost(product, version);
    }
    return IPlugBase::HostId();
}

void IPlugVST::GraphicsResized()
{
    if (IEditorSurface* graphics = GetGraphics())
    {
        const ERect before = mEditorRect;
        // ERect holds top, left, bottom, right, so the height goes into bottom and the width into
        // right.
        mEditorRect = ERect{0, 0, static_cast<int16_t>(graphics->WindowHeight()),
                            static_cast<int16_t>(graphics->WindowWidth())};
        // A host that sizes its window to the editor's is asked to follow.
        if (graphics->WindowIsOpen() &&
            (mEditorRect.bottom != before.bottom || mEditorRect.right != before.right))
        {
            // Asked only when the window is open and the size really changed.
            CallHost(audioMasterSizeWindow, mEditorRect.right, mEditorRect.bottom);
        }
    }
}

void IPlugVST::InitForHost()
{
    // Guards against applying the host fixes twice.
    if (mHostInitDone)
    {
        return;
    }
    mHostInitDone = true;
    const int hostId = HostId();
    if (std::find(std::begin(kHostsLimitedToStereo), std::end(kHostsLimitedToStereo), hostId) !=
        std::end(kHostsLimitedToStereo))
    {
        LimitToStereo();
    }
    if (std::find(std::begin(kHostsNeedingStereoPair), std::end(kHostsNeedingStereoPair), hostId) !=
        std::end(kHostsNeedingStereoPair))
    {
        ForceStereoPair();
    }
    // LimitToStereo and ForceStereoPair may change the channel counts, so the arrangements are
    // rebuilt afterwards.
    UpdateArrangements();
}

void IPlugVST::SetGraphics(IEditorSurface* graphics)
{
    // Checked here as well, so the editor flag is never set without a surface.
    if (!graphics)
    {
        return;
    }
    IPlugBase::SetGraphics(graphics);
    mAEffect.flags |= effFlagsHasEditor;
    GraphicsResized();
}

void IPlugVST::SetLatencySamples(int samples)
{
    // The host reads latency from the AEffect record, so it is updated alongside the base's copy.
    mAEffect.initialDelay = samples;
    IPlugBase::SetLatencySamples(samples);
}

bool IPlugVST::SendMidiMessage(const IMidiMessage& message) noexcept
{
    VstMidiEvent event = {};
    event.type = kVstMidiType;
    event.byteSize = sizeof(VstMidiEvent);
    // The message's offset within the block becomes the event's delta frames.
    event.deltaFrames = message.mOffset;
    event.midiData[0] = static_cast<char>(message.mStatus);
    event.midiData[1] = static_cast<char>(message.mData1);
    event.midiData[2] = static_cast<char>(message.mData2);
    // VstMidiEvent begins with the same header fields as VstEvent, so it is sent as one.
    return SendVstEvent(reinterpret_cast<VstEvent&>(event));
}

bool IPlugVST::SendVstEvent(VstEvent& event) noexcept
{
    VstEvents events = {};
    events.numEvents = 1;
    events.events[0] = &event;
    // Success only when the host answers 1; without a host the answer is 0 and the send fails.
    return CallHost(audioMasterProcessEvents, 0, 0, &events) == 1;
}

float IPlugVST::VSTGetParameter(AEffect* effect, int32_t index)
{
    // The constructor stored this instance in object, so the record leads back to the plug-in.
    auto* plug = effect ? static_cast<IPlugVST*>(effect->object) : nullptr;
    if (!plug)
    {
        return 0.0f;
    }
    // Held so the read does not overlap a change from another thread.
    Lock lock(plug->Mutex());
    const IParameter* param = plug->GetParam(index);
    // An out-of-range index reads as 0.
    return param ? static_cast<float>(param->NormalizedValue()) : 0.0f;
}

void IPlugVST::VSTSetParameter(AEffect* effect, int32_t index, float value)
{
    auto* plug = effect ? static_cast<IPlugVST*>(effect->object) : nullptr;
    if (!plug)
    {
        return;
    }
    Lock lock(plug->Mutex());
    Trace("IPlugVST::VSTSetParameter", "%d %f", index, value);
    IParameter* param = plug->GetParam(index);
    // A non-finite value would poison the parameter and every handler that reads it; a value
    // outside 0..1 would put the real value below its minimum.
    if (!param || !std::isfinite(value))
    {
        return;
    }
    // Clamping keeps the real value inside the parameter's range.
    const double normalized = std::clamp(static_cast<double>(value), 0.0, 1.0);
    try
    {
        // The editor learns of the value before the parameter is set and its handler runs.
        if (IEditorSurface* graphics = plug->GetGraphics())
        {
            graphics->SetParameterFromPlug(index, normalized, true);
        }
        param->SetFromNormalized(normalized);
        plug->ParameterChanged(index);
    }
    catch (...)
    {
        // Nothing may unwind into the host.
    }
}
