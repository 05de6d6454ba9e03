/*
 * Holds the parameters, preset slots, channel pairs, per-channel scratch buffers and the attached
 * editor surface. It also supplies default no-op or pass-through versions of the hooks a plug-in
 * overrides. The constructor parses the channel-I/O string into pairs and sizes the channel arrays
 * from the largest counts. AllocateScratch gives each channel a zeroed block-sized buffer and aims
 * its slot at it. Parameter state moves through IStateChunk as 8-byte doubles in SerializeParams
 * and UnserializeParams, which the preset methods reuse while holding mMutex, so the lock is taken
 * again on the same thread.
 */
#include "plugin/IPlugBase.h"

#include "plugin/PriorityInheritance.h"
#include "plugin/TextCopy.h"
#include "plugin/Trace.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace
{
// Pairs a substring of the host's product string with the id SetHost stores when that substring is
// found.
struct HostSignature
{
    const char* mSubstring;
    int32_t mId;
};

// Searched in this order; the first substring found in the lower-cased product string wins.
constexpr HostSignature kHostSignatures[] = {
    {"cubase", 3}, {"reaper", 1},   {"nuendo", 4},    {"cakewalk", 5},   {"samplitude", 8},
    {"fruity", 7}, {"live", 9},     {"melodyne", 12}, {"vstmanlib", 13}, {"aulab", 14},
    {"forte", 15}, {"chainer", 16}, {"audition", 17}, {"orion", 18},     {"sawstudio", 20},
    {"logic", 21}, {"digital", 22},
};

// MakeUserPresetName counts the slots whose names contain this text to number the next one.
constexpr const char* kUserPresetPrefix = "user preset";

// Sets the flag of channels [first, first + count) that exist; an unconnected channel reads or
// writes its own zero-filled scratch buffer.
template <typename Channel>
void SetConnections(std::vector<std::unique_ptr<Channel>>& channels, int first, int count,
                    bool connected)
{
    // Widening to 64 bits keeps first + count from overflowing. The range is clipped to existing
    // channels, so a mono plug-in's LimitToStereo call (first 2, count -1) changes nothing.
    const int64_t begin = std::max(first, 0);
    const int64_t end =
        std::min<int64_t>(int64_t{first} + count, static_cast<int64_t>(channels.size()));
    for (int64_t i = begin; i < end; ++i)
    {
        Channel& channel = *channels[static_cast<size_t>(i)];
        channel.mConnected = connected;
        if (!connected)
        {
            // A disconnected channel's buffer is zeroed and its slot is aimed back at it, so
            // processing reads silence from or writes into the channel's own scratch.
            std::fill(channel.mScratch.begin(), channel.mScratch.end(), 0.0);
            *channel.mSlot = channel.mScratch.data();
        }
    }
}

template <typename Channel>
bool ResizeScratch(std::vector<std::unique_ptr<Channel>>& channels, int frames)
{
    // assign can throw bad_alloc, and returning false lets AllocateScratch roll back. Each slot is
    // re-aimed because assign may move the buffer.
    try
    {
        for (auto& channel : channels)
        {
            channel->mScratch.assign(static_cast<size_t>(frames), 0.0);
            *channel->mSlot = channel->mScratch.data();
        }
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}
} // namespace

IPlugBase::IPlugBase(int nParams, const char* channelIO, int nPresets, const char* effectName,
                     const char* productName, const char* vendorName, int vendorVersion,
                     int uniqueId, int vendorId, int latency, bool /*doesMidi*/,
                     bool doesStateChunks, bool isInstrument)
    : mUniqueId(uniqueId), mVendorId(vendorId), mVendorVersion(vendorVersion),
      mDoesStateChunks(doesStateChunks), mIsInstrument(isInstrument), mLatency(latency),
      mHostParamCount(std::max(nParams, 0))
{
    MakePriorityInheriting(mMutex);
    Trace("IPlugBase::IPlugBase", "params:%d io:%s presets:%d", nParams, channelIO, nPresets);
    for (int i = 0; i < mHostParamCount; ++i)
    {
        mParams.push_back(std::make_unique<IParameter>());
    }
    // Slots start with placeholder names such as "- 1 -" and no state; LoadPreset fills a slot on
    // first use.
    for (int i = 0; i < nPresets; ++i)
    {
        auto preset = std::make_unique<IPresetSlot>();
        std::snprintf(preset->mName, sizeof(preset->mName), "- %d -", i + 1);
        mPresets.push_back(std::move(preset));
    }
    CopyText(mEffectName, effectName, sizeof(mEffectName));
    CopyText(mProductName, productName, sizeof(mProductName));
    CopyText(mVendorName, vendorName, sizeof(mVendorName));

    // A malformed pair reads as 0-0, as both numbers start at 0.
    int maxInputs = 0;
    int maxOutputs = 0;
    const char* pairText = channelIO ? channelIO : "";
    // Pairs are separated by single spaces: "1-1 2-2" yields pairs 1-1 and 2-2, with maxima 2 and
    // 2. An empty or null string yields one 0-0 pair.
    while (pairText)
    {
        auto pair = std::make_unique<IChannelPair>();
        int inputs = 0;
        int outputs = 0;
        std::sscanf(pairText, "%d-%d", &inputs, &outputs);
        pair->mInputs = inputs;
        pair->mOutputs = outputs;
        maxInputs = std::max(maxInputs, inputs);
        maxOutputs = std::max(maxOutputs, outputs);
        mChannelPairs.push_back(std::move(pair));
        pairText = std::strchr(pairText, ' ');
        if (pairText)
        {
            ++pairText;
        }
    }
    // Channels are made for the largest counts any pair names; their slots stay null until
    // AllocateScratch aims them at scratch buffers.
    CreateChannels(maxInputs, maxOutputs);
}

IPlugBase::~IPlugBase()
{
    // The surface goes first: its controls may still look at parameters while it closes.
    delete mGraphics;
    mGraphics = nullptr;
}

void IPlugBase::OnReset()
{
    Lock lock(mMutex);
}

void IPlugBase::ParameterChanged(int /*index*/)
{
    Lock lock(mMutex);
}

// By default each input is copied to the output of the same index. Outputs without an input are
// silenced, memmove tolerates overlapping buffers, and in-place buffers are left alone.
void IPlugBase::ProcessBlock(double** inputs, double** outputs, int frames) noexcept
{
    if (!outputs || frames <= 0)
    {
        return;
    }
    // A null inputs array leaves every output without an input.
    const int nIn = inputs ? NInChannels() : 0;
    const int nOut = NOutChannels();
    const size_t bytes = static_cast<size_t>(frames) * sizeof(double);
    for (int i = 0; i < nOut; ++i)
    {
        double* out = outputs[i];
        if (!out)
        {
            continue;
        }
        const double* in = i < nIn ? inputs[i] : nullptr;
        if (!in)
        {
            std::memset(out, 0, bytes);
        }
        else if (in != out)
        {
            std::memmove(out, in, bytes);
        }
    }
}

void IPlugBase::GuiOpened() {}

void IPlugBase::GuiClosed() {}

void IPlugBase::ReservedHook1() {}

void IPlugBase::Activate(bool /*active*/)
{
    Lock lock(mMutex);
}

void IPlugBase::ProcessMidiMessage(const IMidiMessage& message) noexcept
{
    SendMidiMessage(message);
}

bool IPlugBase::NoteName(int /*note*/, char* text)
{
    if (text)
    {
        text[0] = '\0';
    }
    return false;
}

bool IPlugBase::SaveState(IStateChunk& chunk)
{
    return SerializeParams(chunk, false);
}

int IPlugBase::LoadState(const IStateChunk& chunk, int position)
{
    return UnserializeParams(chunk, position, false);
}

bool IPlugBase::CaptureExtraState()
{
    return true;
}

bool IPlugBase::AppendExtraState(IStateChunk&)
{
    return true;
}

bool IPlugBase::ReadExtraState(const IStateChunk&, int)
{
    return true;
}

void IPlugBase::ApplyExtraState() {}

void IPlugBase::DiscardExtraState() {}

bool IPlugBase::IsCommandParameter(int) const
{
    return false;
}

void IPlugBase::ParametersRestored() {}

intptr_t IPlugBase::VendorSpecific(int32_t, intptr_t, void*, float)
{
    return 0;
}

// Reads one 8-byte slot per parameter, up to NParams(). Double and undefined parameters hold a
// double; other kinds hold an int32 in the slot's first four bytes. Each value is appended as a
// double, and the first failed write returns false.
bool IPlugBase::AppendValues(IStateChunk& chunk, const void* values, int count)
{
    if (!values)
    {
        return false;
    }
    const auto* slots = static_cast<const uint8_t*>(values);
    const int n = std::min(count, NParams());
    for (int i = 0; i < n; ++i)
    {
        const uint8_t* slot = slots + static_cast<size_t>(i) * 8;
        double value = 0.0;
        if (mParams[static_cast<size_t>(i)]->GetKind() == IParameter::Kind::kDouble ||
            mParams[static_cast<size_t>(i)]->GetKind() == IParameter::Kind::kNone)
        {
            std::memcpy(&value, slot, sizeof(value));
        }
        else
        {
            int32_t whole = 0;
            std::memcpy(&whole, slot, sizeof(whole));
            value = whole;
        }
        if (!chunk.PutDouble(value))
        {
            return false;
        }
    }
    return true;
}

void IPlugBase::BeginParameterEdit(int /*index*/) {}

void IPlugBase::InformHostOfParameterChange(int /*index*/, double /*normalized*/) {}

void IPlugBase::EndParameterEdit(int /*index*/) {}

int IPlugBase::SamplePosition() noexcept
{
    return 0;
}

double IPlugBase::Tempo() noexcept
{
    return 0.0;
}

void IPlugBase::TimeSignature(int& numerator, int& denominator) noexcept
{
    numerator = 0;
    denominator = 0;
}

void IPlugBase::TransportInfo(ITransportInfo& /*info*/) noexcept {}

int IPlugBase::HostId()
{
    return mHostId;
}

void IPlugBase::GraphicsResized() {}

void IPlugBase::EditorScaleChosen(int /*percent*/) {}

void IPlugBase::ReservedHook2() {}

void IPlugBase::InitForHost() {}

void IPlugBase::SetGraphics(IEditorSurface* graphics)
{
    Lock lock(mMutex);
    Trace("IPlugBase::SetGraphics", "%p", static_cast<void*>(graphics));
    // Passing null or the current surface does nothing, so an attached surface is never deleted
    // here. The base owns the new surface and deletes the old one only after the new one is filled
    // and prepared.
    if (!graphics || graphics == mGraphics)
    {
        return;
    }
    for (int i = 0; i < NParams(); ++i)
    {
        graphics->SetParameterFromPlug(i, mParams[static_cast<size_t>(i)]->NormalizedValue(), true);
    }
    graphics->PrepDraw();
    delete mGraphics;
    mGraphics = graphics;
}

void IPlugBase::ResizeBlockBuffers(int frames)
{
    if (frames <= 0)
    {
        return;
    }
    // Larger requests are capped at kMaxBlockSize; an unchanged size keeps the existing buffers
    // and their contents.
    frames = std::min(frames, kMaxBlockSize);
    if (frames != mBlockSize)
    {
        AllocateScratch(frames);
    }
}

bool IPlugBase::AllocateScratch(int frames)
{
    // The new size takes effect only if both lists grow; if outputs fail after inputs succeed,
    // both are put back to mBlockSize.
    if (ResizeScratch(mInputChannels, frames) && ResizeScratch(mOutputChannels, frames))
    {
        mBlockSize = frames;
        return true;
    }
    // Shrinking back to the old size reuses the memory already held, so it cannot fail.
    ResizeScratch(mInputChannels, mBlockSize);
    ResizeScratch(mOutputChannels, mBlockSize);
    return false;
}

void IPlugBase::SetLatencySamples(int samples)
{
    mLatency = samples;
}

bool IPlugBase::SendMidiMessage(const IMidiMessage& /*message*/) noexcept
{
    return false;
}

bool IPlugBase::SendMidiMessages(std::span<const IMidiMessage> messages) noexcept
{
    bool allSent = true;
    for (const IMidiMessage& message : messages)
    {
        // Calling SendMidiMessage first keeps sending after a failure; the result is false if any
        // message failed.
        allSent = SendMidiMessage(message) && allSent;
    }
    return allSent;
}

void IPlugBase::SetParameterFromGUI(int index, double normalized)
{
    Lock lock(mMutex);
    Trace("IPlugBase::SetParameterFromGUI", "%d %f", index, normalized);
    IParameter* param = GetParam(index);
    if (!param || !std::isfinite(normalized))
    {
        return;
    }
    // InformHostOfParameterChange receives the normalized value as passed in; ParameterChanged
    // then lets the plug-in react.
    param->SetFromNormalized(normalized);
    InformHostOfParameterChange(index, normalized);
    ParameterChanged(index);
}

bool IPlugBase::SerializeParams(IStateChunk& chunk, bool all)
{
    Lock lock(mMutex);
    // Without all, only the constructor's parameters are written, so appended ones stay out of
    // host state.
    const int n = all ? NParams() : std::min(mHostParamCount, NParams());
    for (int i = 0; i < n; ++i)
    {
        if (!chunk.PutDouble(mParams[static_cast<size_t>(i)]->Value()))
        {
            return false;
        }
    }
    return true;
}

int IPlugBase::UnserializeParams(const IStateChunk& chunk, int position, bool all)
{
    Lock lock(mMutex);
    Trace("IPlugBase::UnserializeParams", "size:%d position:%d", chunk.Size(), position);
    const int n = all ? NParams() : std::min(mHostParamCount, NParams());
    // position is the byte offset of the next double and advances by 8 per read. A failed read
    // returns -1 to the caller and leaves the remaining parameters unchanged.
    for (int i = 0; i < n && position >= 0; ++i)
    {
        double value = 0.0;
        if (!chunk.GetDouble(position, value))
        {
            // A parameter the chunk does not hold keeps its value.
            position = -1;
            break;
        }
        position += 8;
        mParams[static_cast<size_t>(i)]->SetClamped(value);
    }
    // Each non-command parameter is reported as changed even when the chunk ran short;
    // ParametersRestored then runs once.
    for (int i = 0; i < NParams(); ++i)
    {
        if (!IsCommandParameter(i))
        {
            ParameterChanged(i);
        }
    }
    ParametersRestored();
    return position;
}

bool IPlugBase::LoadPreset(int index)
{
    Lock lock(mMutex);
    if (index < 0 || index >= NPresets())
    {
        return false;
    }
    IPresetSlot& preset = *mPresets[static_cast<size_t>(index)];
    bool loaded = false;
    // A filled slot is read back, and > 0 treats a short chunk (-1) and an empty restore (0) as
    // failure. A fresh slot instead captures the current values under a new user-preset name.
    if (preset.mInitialized)
    {
        loaded = UnserializeParams(preset.mState, 0) > 0;
    }
    else
    {
        preset.mInitialized = true;
        MakeUserPresetName(preset);
        preset.mState.Clear();
        loaded = SerializeParams(preset.mState);
    }
    if (loaded)
    {
        mCurrentPreset = index;
        // Real values, not normalized ones, are pushed to the surface after a load.
        PushParametersToGui();
    }
    return loaded;
}

void IPlugBase::MakeUserPresetName(IPresetSlot& preset)
{
    // With two slots already named "user preset 1" and "user preset 2", the next becomes "user
    // preset 3"; renamed slots drop out of the count.
    const auto count = std::count_if(
        mPresets.begin(), mPresets.end(),
        [](const auto& slot) { return std::strstr(slot->mName, kUserPresetPrefix) != nullptr; });
    std::snprintf(preset.mName, sizeof(preset.mName), "%s %d", kUserPresetPrefix,
                  static_cast<int>(count) + 1);
}

void IPlugBase::StoreCurrentPreset(const char* name)
{
    Lock lock(mMutex);
    if (mCurrentPreset < 0 || mCurrentPreset >= NPresets())
    {
        return;
    }
    IPresetSlot& preset = *mPresets[static_cast<size_t>(mCurrentPreset)];
    preset.mState.Clear();
    SerializeParams(preset.mState);
    // A null or empty name keeps the slot's existing name.
    if (name && name[0] != '\0')
    {
        CopyText(preset.mName, name, sizeof(preset.mName));
    }
}

const char* IPlugBase::PresetName(int index) const
{
    if (index < 0 || index >= NPresets())
    {
        return "";
    }
    return mPresets[static_cast<size_t>(index)]->mName;
}

void IPlugBase::EnsureDefaultPreset()
{
    Lock lock(mMutex);
    // A slot is added only when there are none; its state is captured from the current parameter
    // values.
    if (!mPresets.empty())
    {
        return;
    }
    auto preset = std::make_unique<IPresetSlot>();
    preset->mInitialized = true;
    CopyText(preset->mName, "Default", sizeof(preset->mName));
    SerializeParams(preset->mState);
    mPresets.push_back(std::move(preset));
}

void IPlugBase::PushParametersToGui()
{
    if (!mGraphics)
    {
        return;
    }
    for (int i = 0; i < NParams(); ++i)
    {
        mGraphics->SetParameterFromPlug(i, mParams[static_cast<size_t>(i)]->Value(), false);
    }
}

void IPlugBase::SetHost(const char* productString, int version)
{
    // The product string is copied into a kNameSize buffer and lower-cased before the in-order
    // substring search; no match leaves kHostUnknown.
    char lower[kNameSize];
    CopyText(lower, productString, sizeof(lower));
    for (char* c = lower; *c; ++c)
    {
        *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    mHostId = kHostUnknown;
    for (const HostSignature& signature : kHostSignatures)
    {
        if (std::strstr(lower, signature.mSubstring))
        {
            mHostId = signature.mId;
            break;
        }
    }
    mHostVersion = version;
}

bool IPlugBase::LegalIO(int inputs, int outputs) const
{
    return std::any_of(mChannelPairs.begin(), mChannelPairs.end(),
                       [&](const auto& pair) {
                           // A negative count matches any count on that side: LegalIO(-1, 2) is
                           // true if any pair has 2 outputs.
                           return (inputs < 0 || pair->mInputs == inputs) &&
                                  (outputs < 0 || pair->mOutputs == outputs);
                       });
}

const IChannelPair* IPlugBase::GetChannelPair(int index) const
{
    if (index < 0 || index >= NChannelPairs())
    {
        return nullptr;
    }
    return mChannelPairs[static_cast<size_t>(index)].get();
}

int IPlugBase::VersionNumber(bool decimal) const
{
    if (!decimal)
    {
        return mVendorVersion;
    }
    // mVendorVersion packs major, minor and patch into bytes 2, 1 and 0: 0x010203 gives 10203.
    const int major = (mVendorVersion >> 16) & 0xFF;
    const int minor = (mVendorVersion >> 8) & 0xFF;
    const int patch = mVendorVersion & 0xFF;
    return major * 10000 + minor * 100 + patch;
}

void IPlugBase::SetInputConnections(int first, int count, bool connected)
{
    SetConnections(mInputChannels, first, count, connected);
}

void IPlugBase::SetOutputConnections(int first, int count, bool connected)
{
    SetConnections(mOutputChannels, first, count, connected);
}

bool IPlugBase::IsInputConnected(int index) const
{
    return index >= 0 && index < NInChannels() &&
           mInputChannels[static_cast<size_t>(index)]->mConnected;
}

bool IPlugBase::IsOutputConnected(int index) const
{
    return index >= 0 && index < NOutChannels() &&
           mOutputChannels[static_cast<size_t>(index)]->mConnected;
}

void IPlugBase::LimitToStereo()
{
    // Inputs from index 2 on are disconnected and fed silence; outputs from index 2 on are marked
    // connected, but only when there are at least three.
    SetInputConnections(2, NInChannels() - 2, false);
    if (NOutChannels() >= 3)
    {
        SetOutputConnections(2, NOutChannels() - 2, true);
    }
}

void IPlugBase::ForceStereoPair()
{
    // Acts only when the plug-in has no channels at all. It adds a 2-2 pair and two inputs and
    // outputs, allocates scratch at the current block size and connects all four.
    if (NInChannels() != 0 || NOutChannels() != 0)
    {
        return;
    }
    auto pair = std::make_unique<IChannelPair>();
    pair->mInputs = 2;
    pair->mOutputs = 2;
    mChannelPairs.push_back(std::move(pair));
    CreateChannels(2, 2);
    AllocateScratch(mBlockSize);
    SetInputConnections(0, 2, true);
    SetOutputConnections(0, 2, true);
}

void IPlugBase::CreateChannels(int nInputs, int nOutputs)
{
    // The pointer arrays are filled first and not resized after, because each channel keeps the
    // address of its entry in mSlot.
    mInputPointers.assign(static_cast<size_t>(nInputs), nullptr);
    mOutputPointers.assign(static_cast<size_t>(nOutputs), nullptr);
    mInputChannels.clear();
    mOutputChannels.clear();
    for (int i = 0; i < nInputs; ++i)
    {
        auto channel = std::make_unique<IInputChannel>();
        channel->mSlot = &mInputPointers[static_cast<size_t>(i)];
        mInputChannels.push_back(std::move(channel));
    }
    for (int i = 0; i < nOutputs; ++i)
    {
        auto channel = std::make_unique<IOutputChannel>();
        channel->mSlot = &mOutputPointers[static_cast<size_t>(i)];
        mOutputChannels.push_back(std::move(channel));
    }
}

IParameter* IPlugBase::GetParam(int index)
{
    // Out-of-range indices give null, which SetParameterFromGUI relies on to ignore them.
    return index >= 0 && index < NParams() ? mParams[static_cast<size_t>(index)].get() : nullptr;
}

const IParameter* IPlugBase::GetParam(int index) const
{
    return index >= 0 && index < NParams() ? mParams[static_cast<size_t>(index)].get() : nullptr;
}

IParameter* IPlugBase::AppendParameter()
{
    // The parameter lands beyond mHostParamCount. A failed allocation returns null and leaves the
    // list unchanged.
    try
    {
        mParams.push_back(std::make_unique<IParameter>());
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    return mParams.back().get();
}
