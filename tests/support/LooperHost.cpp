/*
 * Runs the plug-in built by the effect factory inside a minimal host for the looper tests.
 * Constructing a LooperHost opens the effect, sets its rate and block size, and switches mains on.
 * StubHost::Callback answers the plug-in's host calls by reading and writing the StubHost that the
 * latest LooperHost registered in a file-level pointer. Tests set parameters by real value, send
 * MIDI and sysex events, and process blocks of doubles from fixed buffers, optionally collecting
 * each output block.
 */
#include "tests/support/LooperHost.h"

#include "core/EffectFactory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The callback receives no host pointer, so each LooperHost constructor points this at its
// StubHost. Constructing a second LooperHost takes it over.
StubHost* gCurrentHost = nullptr;
// Samples per channel buffer. Process uses the first frames samples of each buffer, so frames must
// not exceed this.
constexpr int kMaxFrames = 8192;
} // namespace

intptr_t StubHost::Callback(AEffect*, int32_t opcode, int32_t index, intptr_t, void* ptr, float opt)
{
    StubHost* host = gCurrentHost;
    switch (opcode)
    {
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterGetTime:
        // Returns no time info when no host is current or the test turned time info off.
        if (host == nullptr || !host->giveTimeInfo)
        {
            return 0;
        }
        host->timeInfo = VstTimeInfo{};
        host->timeInfo.samplePos = host->samplePosition;
        host->timeInfo.sampleRate = host->sampleRate;
        host->timeInfo.tempo = host->tempo;
        // Seconds times beats per second: 48000 samples at 48000 Hz and 120 bpm gives 1 × 120 / 60
        // = 2.0.
        host->timeInfo.ppqPos = host->samplePosition / host->sampleRate * host->tempo / 60.0;
        // With a tick set, the position is rounded to the nearest tick: 2.3 with a tick of 0.5
        // becomes 2.5.
        if (host->ppqTick > 0.0)
        {
            host->timeInfo.ppqPos =
                std::round(host->timeInfo.ppqPos / host->ppqTick) * host->ppqTick;
        }
        host->timeInfo.flags =
            kVstTempoValid | kVstPpqPosValid | (host->transportPlaying ? kVstTransportPlaying : 0);
        if (host->musicalTime)
        {
            // The bar length is in quarter notes: 6/8 gives 6 × 4 / 8 = 3, so a ppq of 7.5 has its
            // bar start at 6.
            const double bar = host->numerator * 4.0 / host->denominator;
            host->timeInfo.barStartPos = std::floor(host->timeInfo.ppqPos / bar) * bar;
            host->timeInfo.timeSigNumerator = host->numerator;
            host->timeInfo.timeSigDenominator = host->denominator;
            host->timeInfo.flags |= kVstBarsValid | kVstTimeSigValid;
        }
        // Points into the host's own timeInfo, which the next time query overwrites.
        return reinterpret_cast<intptr_t>(&host->timeInfo);
    case audioMasterAutomate:
        if (host != nullptr)
        {
            // Records each automation as an index and normalized value pair, in call order.
            host->automated.emplace_back(index, opt);
        }
        return 0;
    case audioMasterProcessEvents:
        if (host != nullptr && ptr != nullptr)
        {
            const auto* events = static_cast<const VstEvents*>(ptr);
            for (int i = 0; i < events->numEvents; ++i)
            {
                const VstEvent* event = events->events[i];
                // Keeps each event's type and offset. Only MIDI events get their three data bytes,
                // stored unsigned; other events keep zeros.
                SentEvent sent{event->type, event->deltaFrames, {0, 0, 0}};
                if (event->type == kVstMidiType)
                {
                    const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
                    for (int b = 0; b < 3; ++b)
                    {
                        sent.midiData[static_cast<size_t>(b)] =
                            static_cast<unsigned char>(midi->midiData[b]);
                    }
                }
                host->eventsSent.push_back(sent);
            }
        }
        return 1;
    case audioMasterGetProductString:
        if (ptr != nullptr)
        {
            // strcpy writes without a limit, so the caller's buffer must hold the whole string.
            std::strcpy(static_cast<char*>(ptr), "Stub Host");
        }
        return 1;
    default:
        return 0;
    }
}

LooperHost::LooperHost(StubHost& host, double sampleRate, int blockSize)
    : LooperHost(host, &CreateEffect, sampleRate, blockSize)
{}

LooperHost::LooperHost(StubHost& host, EntryPoint entry, double sampleRate, int blockSize)
    : mHost(host)
{
    gCurrentHost = &host;
    host.sampleRate = sampleRate;
    // A null entry leaves no effect. The buffers are still allocated, and the destructor then
    // skips effClose.
    mEffect = entry != nullptr ? entry(&StubHost::Callback) : nullptr;
    for (auto& channel : mIn)
    {
        channel.assign(kMaxFrames, 0.0);
    }
    for (auto& channel : mOut)
    {
        channel.assign(kMaxFrames, 0.0);
    }
    if (mEffect == nullptr)
    {
        return;
    }
    // Open comes first. Rate and block size are set before mains go on, so the effect starts
    // processing with them.
    mEffect->dispatcher(mEffect, effOpen, 0, 0, nullptr, 0.0f);
    mEffect->dispatcher(mEffect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    mEffect->dispatcher(mEffect, effSetBlockSize, 0, blockSize, nullptr, 0.0f);
    mEffect->dispatcher(mEffect, effMainsChanged, 0, 1, nullptr, 0.0f);
    // Sample-exact expectations hold without fades; the fade tests turn them back on.
    mEffect->setParameter(mEffect, kSeamFade, 0.0f);
}

LooperHost::~LooperHost()
{
    if (mEffect != nullptr)
    {
        mEffect->dispatcher(mEffect, effClose, 0, 0, nullptr, 0.0f);
    }
    // Clears the current host only if no later LooperHost has taken it over.
    if (gCurrentHost == &mHost)
    {
        gCurrentHost = nullptr;
    }
}

Doravo& LooperHost::Plug()
{
    // object is read as the IPlugVST base, then cast down to Doravo.
    return *static_cast<Doravo*>(static_cast<IPlugVST*>(mEffect->object));
}

intptr_t LooperHost::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

void LooperHost::Set(int index, double realValue)
{
    const IParameter* param = Plug().GetParam(index);
    // Converts the real value to the parameter's normalized form before sending it, as
    // setParameter expects. On a 0..10 range, 2.5 becomes 0.25.
    mEffect->setParameter(mEffect, index, static_cast<float>(param->Normalize(realValue)));
}

void LooperHost::Press(int index)
{
    // Sets the real value 1 and then 0, so the parameter sees a rise and ends at 0.
    Set(index, 1.0);
    Set(index, 0.0);
}

double LooperHost::Value(int index)
{
    return Plug().GetParam(index)->Value();
}

void LooperHost::SetNormalized(int index, float normalized)
{
    mEffect->setParameter(mEffect, index, normalized);
}

float LooperHost::Normalized(int index)
{
    return mEffect->getParameter(mEffect, index);
}

void LooperHost::Midi(uint8_t status, uint8_t data1, uint8_t data2, int32_t deltaFrames)
{
    // The event and its list live on this stack frame, so the effect must read them within this
    // dispatch.
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof event;
    event.deltaFrames = deltaFrames;
    event.midiData[0] = static_cast<char>(status);
    event.midiData[1] = static_cast<char>(data1);
    event.midiData[2] = static_cast<char>(data2);
    VstEvents events{};
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<VstEvent*>(&event);
    Dispatch(effProcessEvents, 0, 0, &events);
}

void LooperHost::SysEx(int32_t deltaFrames)
{
    char dump[] = {'\xF0', 0x7D, 0x01, '\xF7'};
    VstMidiSysexEvent event{};
    event.type = kVstSysExType;
    event.byteSize = sizeof event;
    event.deltaFrames = deltaFrames;
    // dumpBytes counts the whole four-byte array, both end markers included.
    event.dumpBytes = sizeof dump;
    event.sysexDump = dump;
    VstEvents events{};
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<VstEvent*>(&event);
    Dispatch(effProcessEvents, 0, 0, &events);
}

void LooperHost::Process(int frames)
{
    // Only two input channels are passed, while all kOutputs output buffers are passed.
    double* in[2] = {mIn[0].data(), mIn[1].data()};
    double* out[kOutputs];
    for (int c = 0; c < kOutputs; ++c)
    {
        out[c] = mOut[c].data();
    }
    // The position is set before processing, so a time query made during this block reads it.
    mHost.samplePosition = static_cast<double>(SongPosition());
    mEffect->processDoubleReplacing(mEffect, in, out, frames);
    // When collecting is on, only the first frames samples of each output are appended.
    for (int c = 0; c < kOutputs && mCollecting; ++c)
    {
        mCollected[c].insert(mCollected[c].end(), mOut[c].begin(), mOut[c].begin() + frames);
    }
    // Counted after the block, so the song position of the next block starts past it.
    mSamplesRun += frames;
}

void LooperHost::ClearCollected()
{
    // Empties the collected output but leaves the run count and the buffers unchanged.
    for (auto& channel : mCollected)
    {
        channel.clear();
    }
}
