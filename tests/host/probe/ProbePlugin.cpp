// A small VST 2 plug-in that writes down how a host drives it, for the host's own tests.
// It logs every lifecycle opcode, asks the host what a plug-in asks (version, product, vendor
// version, time), echoes received MIDI back to the host, and processes:
//   outputs 0/1 = inputs 0/1 x 2 x "Gain", outputs 2/3 = 0.25 (a second bus that is not silent).
// The test reads the log through the exported ProbeLog.
#include "plugin/VstAbi.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Sets numParams and bounds every index check in SetParameter, GetParameter and effGetParamName.
constexpr int kParamCount = 3;
const char* const kParamNames[kParamCount] = {"Gain", "Mode", "Echo Level"};

// Per-instance state reached through AEffect::object; VSTPluginMain creates it and effClose
// deletes it, taking the embedded AEffect with it.
struct Probe
{
    AEffect effect{};
    audioMasterCallback host = nullptr;
    // Gain starts at 0.5, so the 2 x Gain factor is one until the host changes it.
    float params[kParamCount] = {0.5f, 0.0f, 0.0f};
    // The host gets a pointer into this buffer from effGetChunk, so it belongs to the instance
    // rather than to the call; it holds only Gain's bytes.
    char chunk[sizeof(float)] = {};
};

// One log for the whole library, cleared by each VSTPluginMain call, so it holds the calls made to
// the latest instance and lasts while the library stays mapped.
std::string gLog;

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...)
{
    // vsnprintf cuts any line longer than 255 characters.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    gLog += line;
    gLog += "\n";
}

Probe* Self(AEffect* effect)
{
    return static_cast<Probe*>(effect->object);
}

// Asks the host for time with kVstTempoValid as the value argument; a null reply is logged as
// "time none", and the %.0f formats round position, rate and tempo to whole numbers.
void LogTime(Probe* probe)
{
    const auto* time = reinterpret_cast<const VstTimeInfo*>(
        probe->host(&probe->effect, audioMasterGetTime, 0, kVstTempoValid, nullptr, 0.0f));
    if (!time)
    {
        Log("time none");
        return;
    }
    Log("time pos=%.0f rate=%.0f tempo=%.0f playing=%d changed=%d", time->samplePos,
        time->sampleRate, time->tempo, (time->flags & kVstTransportPlaying) ? 1 : 0,
        (time->flags & kVstTransportChanged) ? 1 : 0);
}

// Logs each lifecycle opcode in the order the host sends it; opcodes with no case return 0 without
// logging.
intptr_t Dispatcher(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                    float opt)
{
    Probe* probe = Self(effect);
    switch (opcode)
    {
    case effOpen:
    {
        // The zeroed buffer keeps the logged product string terminated even if the host writes
        // nothing into it.
        char product[kVstMaxProductStrLen] = {};
        probe->host(effect, audioMasterGetProductString, 0, 0, product, 0.0f);
        Log("open version=%d product=%s vendor_version=%d",
            static_cast<int>(probe->host(effect, audioMasterVersion, 0, 0, nullptr, 0.0f)), product,
            static_cast<int>(
                probe->host(effect, audioMasterGetVendorVersion, 0, 0, nullptr, 0.0f)));
        // Reports parameter 2 at 0.75 to the host without changing params[2]; the host test
        // expects exactly one such automation record.
        probe->host(effect, audioMasterAutomate, 2, 0, nullptr, 0.75f);
        return 0;
    }
    case effClose:
        Log("close");
        delete probe;
        return 0;
    case effSetSampleRate:
        Log("rate %.0f", static_cast<double>(opt));
        return 0;
    case effSetBlockSize:
        Log("block %d", static_cast<int>(value));
        return 0;
    case effSetSpeakerArrangement:
    {
        // The input arrangement arrives in value and the output arrangement in ptr; returning 1
        // accepts both.
        const auto* in = reinterpret_cast<const VstSpeakerArrangement*>(value);
        const auto* out = static_cast<const VstSpeakerArrangement*>(ptr);
        Log("arrangement %d/%d %d/%d", in->numChannels, in->type, out->numChannels, out->type);
        return 1;
    }
    case effSetProcessPrecision:
        Log("precision %d", static_cast<int>(value));
        return 1;
    case effMainsChanged:
        Log("mains %d", static_cast<int>(value));
        return 0;
    case effStartProcess:
        Log("start");
        return 0;
    case effStopProcess:
        Log("stop");
        return 0;
    case effGetParamName:
        if (index >= 0 && index < kParamCount)
        {
            std::snprintf(static_cast<char*>(ptr), kVstMaxParamStrLen + 8, "%s",
                          kParamNames[index]);
        }
        return 0;
    case effProcessEvents:
    {
        auto* events = static_cast<VstEvents*>(ptr);
        for (int32_t i = 0; i < events->numEvents; ++i)
        {
            const auto* midi = reinterpret_cast<const VstMidiEvent*>(events->events[i]);
            Log("midi delta=%d %02x %02x %02x", midi->deltaFrames,
                static_cast<unsigned char>(midi->midiData[0]),
                static_cast<unsigned char>(midi->midiData[1]),
                static_cast<unsigned char>(midi->midiData[2]));
        }
        // After logging, the same event list goes back to the host, which is how the host's MIDI
        // recorder captures the note-on and note-off.
        probe->host(effect, audioMasterProcessEvents, 0, 0, events, 0.0f);
        return 1;
    }
    case effGetChunk:
        // The chunk is just Gain's bytes, and the return value is its size.
        std::memcpy(probe->chunk, &probe->params[0], sizeof(float));
        *static_cast<void**>(ptr) = probe->chunk;
        return sizeof(float);
    case effSetChunk:
        // A chunk of any other size is refused with 0 and nothing is logged, so a failed load
        // leaves Gain unchanged.
        if (value != sizeof(float))
        {
            return 0;
        }
        std::memcpy(&probe->params[0], ptr, sizeof(float));
        Log("chunk gain=%.3f", static_cast<double>(probe->params[0]));
        return 1;
    case effSetProgram:
        Log("program %d", static_cast<int>(value));
        return 0;
    default:
        return 0;
    }
}

// One template serves processReplacing with float and processDoubleReplacing with double; each
// block logs a time query and then its frame count and Gain, and it writes four outputs, matching
// numOutputs.
template <typename Sample>
void Process(AEffect* effect, Sample** inputs, Sample** outputs, int32_t frames)
{
    Probe* probe = Self(effect);
    LogTime(probe);
    Log("process %d gain=%.3f", frames, static_cast<double>(probe->params[0]));
    // With Gain set to 0.25 the factor is 0.5, so a 0.5 input gives 0.25, as the script test
    // checks.
    const auto gain = static_cast<Sample>(2.0f * probe->params[0]);
    for (int32_t i = 0; i < frames; ++i)
    {
        outputs[0][i] = inputs[0][i] * gain;
        outputs[1][i] = inputs[1][i] * gain;
        outputs[2][i] = static_cast<Sample>(0.25);
        outputs[3][i] = static_cast<Sample>(0.25);
    }
}

// Out-of-range indices are ignored and not logged; valid ones log as "set <index> <value>" with
// three decimals, which the script test looks for.
void SetParameter(AEffect* effect, int32_t index, float value)
{
    if (index >= 0 && index < kParamCount)
    {
        Self(effect)->params[index] = value;
        Log("set %d %.3f", static_cast<int>(index), static_cast<double>(value));
    }
}

float GetParameter(AEffect* effect, int32_t index)
{
    return index >= 0 && index < kParamCount ? Self(effect)->params[index] : 0.0f;
}
} // namespace

// Allocates a new Probe on each call and hands the host its embedded AEffect.
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host)
{
    auto* probe = new Probe;
    probe->host = host;
    AEffect& effect = probe->effect;
    effect.magic = kEffectMagic;
    effect.dispatcher = Dispatcher;
    effect.setParameter = SetParameter;
    effect.getParameter = GetParameter;
    effect.processReplacing = Process<float>;
    effect.processDoubleReplacing = Process<double>;
    effect.numPrograms = 1;
    effect.numParams = kParamCount;
    effect.numInputs = 2;
    effect.numOutputs = 4;
    // Besides replacing in both precisions, this declares program chunks, which the effGetChunk
    // and effSetChunk cases serve.
    effect.flags = effFlagsCanReplacing | effFlagsCanDoubleReplacing | effFlagsProgramChunks;
    effect.ioRatio = 1.0f;
    effect.object = probe;
    effect.uniqueID = 0x50726f62; // 'Prob'
    gLog.clear();
    // A call from inside the entry point, before the host knows this AEffect.
    char product[kVstMaxProductStrLen] = {};
    // Called with a null AEffect because the host does not have the effect yet; this becomes the
    // log's first line, "entry ...".
    host(nullptr, audioMasterGetProductString, 0, 0, product, 0.0f);
    Log("entry version=%d product=%s",
        static_cast<int>(host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f)), product);
    return &effect;
}

// Returns a pointer into gLog that a later Log call may move, so the text is copied before the
// plug-in is driven again; LogLines copies it after unloading.
extern "C" __attribute__((visibility("default"))) const char* ProbeLog()
{
    return gLog.c_str();
}
