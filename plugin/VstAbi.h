// The VST 2 binary interface as a host and a plug-in see it on Linux x86 and x86-64:
// record layouts, opcode numbers and constants. Every field that differs in size between the
// two word sizes is pointer-sized (intptr_t); nothing here uses `long`.
#pragma once

#include <cstddef>
#include <cstdint>

// Declared ahead so that the function-pointer types below can take AEffect* before the record is
// defined.
struct AEffect;

using audioMasterCallback = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                         intptr_t value, void* ptr, float opt);
using AEffectDispatcherProc = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                           intptr_t value, void* ptr, float opt);
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs,
                                    int32_t sampleFrames);
using AEffectProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs,
                                          int32_t sampleFrames);
using AEffectSetParameterProc = void (*)(AEffect* effect, int32_t index, float value);
using AEffectGetParameterProc = float (*)(AEffect* effect, int32_t index);

constexpr int32_t kEffectMagic = 0x56737450; // 'VstP'
constexpr int32_t kVstVersion = 2400;
constexpr int32_t kEffectIdentify = 0x4E764566; // 'NvEf', the answer to effIdentify

// The record a plug-in hands to the host. Every entry point below takes the record itself as its
// first argument, and the plug-in reaches its instance through object.
struct AEffect
{
    int32_t magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process; // accumulating
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;
    // resvd1 and resvd2 are pointer-sized. On x86-64, flags ends at byte 60 and resvd1 starts at
    // 64 after four bytes of padding; on x86 there is no padding and resvd1 sits at 40.
    intptr_t resvd1;
    intptr_t resvd2;
    int32_t initialDelay;
    int32_t realQualities;
    int32_t offQualities;
    float ioRatio;
    void* object; // the plug-in's own instance
    void* user;   // belongs to the host
    int32_t uniqueID;
    int32_t version;
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
    // future pads the record to its fixed size: 136 + 56 = 192 bytes on x86-64 and 88 + 56 = 144
    // on x86, as the size assertion below checks.
    char future[56];
};

// Single bits combined with | into AEffect::flags. Bits 6 and 7 have no name here, so the values
// are written as shifts rather than counted.
enum VstAEffectFlags : int32_t
{
    effFlagsHasEditor = 1 << 0,
    effFlagsHasClip = 1 << 1,
    effFlagsHasVu = 1 << 2,
    effFlagsCanMono = 1 << 3,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsExtIsAsync = 1 << 10,
    effFlagsExtHasBuffer = 1 << 11,
    effFlagsCanDoubleReplacing = 1 << 12,
};

// Dispatcher opcodes (host -> plug-in).
enum AEffectOpcodes : int32_t
{
    // The values run consecutively from 0, so each equals its place in the list; the trailing
    // numbers mark every tenth. Adding, removing or reordering a name shifts every later opcode
    // and breaks the binary interface with hosts.
    effOpen = 0,
    effClose,
    effSetProgram,
    effGetProgram,
    effSetProgramName,
    effGetProgramName,
    effGetParamLabel,
    effGetParamDisplay,
    effGetParamName,
    effGetVu,
    effSetSampleRate, // 10
    effSetBlockSize,
    effMainsChanged,
    effEditGetRect,
    effEditOpen,
    effEditClose,
    effEditDraw,
    effEditMouse,
    effEditKey,
    effEditIdle,
    effEditTop, // 20
    effEditSleep,
    effIdentify,
    effGetChunk,
    effSetChunk,
    effProcessEvents,
    effCanBeAutomated,
    effString2Parameter,
    effGetNumProgramCategories,
    effGetProgramNameIndexed,
    effCopyProgram, // 30
    effConnectInput,
    effConnectOutput,
    effGetInputProperties,
    effGetOutputProperties,
    effGetPlugCategory,
    effGetCurrentPosition,
    effGetDestinationBuffer,
    effOfflineNotify,
    effOfflinePrepare,
    effOfflineRun, // 40
    effProcessVarIo,
    effSetSpeakerArrangement,
    effSetBlockSizeAndSampleRate,
    effSetBypass,
    effGetEffectName,
    effGetErrorText,
    effGetVendorString,
    effGetProductString,
    effGetVendorVersion,
    effVendorSpecific, // 50
    effCanDo,
    effGetTailSize,
    effIdle,
    effGetIcon,
    effSetViewPosition,
    effGetParameterProperties,
    effKeysRequired,
    effGetVstVersion,
    effEditKeyDown,
    effEditKeyUp, // 60
    effSetEditKnobMode,
    effGetMidiProgramName,
    effGetCurrentMidiProgram,
    effGetMidiProgramCategory,
    effHasMidiProgramsChanged,
    effGetMidiKeyName,
    effBeginSetProgram,
    effEndSetProgram,
    effGetSpeakerArrangement,
    effShellGetNextPlugin, // 70
    effStartProcess,
    effStopProcess,
    effSetTotalSampleToProcess,
    effSetPanLaw,
    effBeginLoadBank,
    effBeginLoadProgram,
    effSetProcessPrecision,
    effGetNumMidiInputChannels,
    effGetNumMidiOutputChannels, // 79
};

// Host callback opcodes (plug-in -> host).
enum AudioMasterOpcodes : int32_t
{
    // The values are consecutive from 0, except that 5 has no name. audioMasterWantMidi is pinned
    // to 6, and the names after it count on from there up to 49.
    audioMasterAutomate = 0,
    audioMasterVersion,
    audioMasterCurrentId,
    audioMasterIdle,
    audioMasterPinConnected,
    audioMasterWantMidi = 6,
    audioMasterGetTime,
    audioMasterProcessEvents,
    audioMasterSetTime,
    audioMasterTempoAt, // 10
    audioMasterGetNumAutomatableParameters,
    audioMasterGetParameterQuantization,
    audioMasterIOChanged,
    audioMasterNeedIdle,
    audioMasterSizeWindow,
    audioMasterGetSampleRate,
    audioMasterGetBlockSize,
    audioMasterGetInputLatency,
    audioMasterGetOutputLatency,
    audioMasterGetPreviousPlug, // 20
    audioMasterGetNextPlug,
    audioMasterWillReplaceOrAccumulate,
    audioMasterGetCurrentProcessLevel,
    audioMasterGetAutomationState,
    audioMasterOfflineStart,
    audioMasterOfflineRead,
    audioMasterOfflineWrite,
    audioMasterOfflineGetCurrentPass,
    audioMasterOfflineGetCurrentMetaPass,
    audioMasterSetOutputSampleRate, // 30
    audioMasterGetOutputSpeakerArrangement,
    audioMasterGetVendorString,
    audioMasterGetProductString,
    audioMasterGetVendorVersion,
    audioMasterVendorSpecific,
    audioMasterSetIcon,
    audioMasterCanDo,
    audioMasterGetLanguage,
    audioMasterOpenWindow,
    audioMasterCloseWindow, // 40
    audioMasterGetDirectory,
    audioMasterUpdateDisplay,
    audioMasterBeginEdit,
    audioMasterEndEdit,
    audioMasterOpenFileSelector,
    audioMasterCloseFileSelector,
    audioMasterEditFile,
    audioMasterGetChunkFile,
    audioMasterGetInputSpeakerArrangement, // 49
};

// String buffer sizes. Write at most size - 1 characters plus the terminator.
constexpr int kVstMaxProgNameLen = 24;
// Copied with CopyText at this size, a seven-character text such as "1234.56" fits whole, while
// "Frequency" is cut to "Frequen" before the terminator.
constexpr int kVstMaxParamStrLen = 8;
constexpr int kVstMaxVendorStrLen = 64;
constexpr int kVstMaxProductStrLen = 64;
constexpr int kVstMaxEffectNameLen = 32;
constexpr int kVstMaxNameLen = 64;
constexpr int kVstMaxLabelLen = 64;
constexpr int kVstMaxShortLabelLen = 8;
constexpr int kVstMaxCategLabelLen = 24;
constexpr int kVstMaxFileNameLen = 100;

// The doubles come first and the int32 fields after them, so the record has no padding and is 8 ×
// 8 + 6 × 4 = 88 bytes on both word sizes.
struct VstTimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    int32_t smpteOffset;
    int32_t smpteFrameRate;
    int32_t samplesToNextClock;
    int32_t flags;
};

// Single bits combined into VstTimeInfo::flags, so each is tested with &. Bits 4 and 5 have no
// name here.
enum VstTimeInfoFlags : int32_t
{
    kVstTransportChanged = 1,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15,
};

// Numbered consecutively from 1 to 6; the value goes into the type field of each event record.
enum VstEventTypes : int32_t
{
    kVstMidiType = 1,
    kVstAudioType,
    kVstVideoType,
    kVstParameterType,
    kVstTriggerType,
    kVstSysExType,
};

constexpr int32_t kVstMidiEventIsRealtime = 1;

// type, byteSize, deltaFrames and flags sit at the same offsets in VstMidiEvent and
// VstMidiSysexEvent. type can therefore be read through a VstEvent* before the record is taken as
// the concrete kind.
struct VstEvent
{
    int32_t type;
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;
    char data[16];
};

// noteLength, noteOffset, the four midiData bytes and the four single bytes fill exactly the 16
// bytes that VstEvent keeps as data. The record stays 32 bytes.
struct VstMidiEvent
{
    int32_t type;
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;
    int32_t noteLength;
    int32_t noteOffset;
    char midiData[4]; // char is signed on x86: read through unsigned char
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

// On x86-64 this record is larger than VstEvent (48 bytes against 32). Four bytes of padding after
// dumpBytes put resvd1 at 24 and sysexDump at 32.
struct VstMidiSysexEvent
{
    int32_t type;
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;
    int32_t dumpBytes;
    intptr_t resvd1;
    char* sysexDump;
    intptr_t resvd2;
};

// Declared with two entries; the real array is numEvents long.
struct VstEvents
{
    int32_t numEvents;
    intptr_t reserved;
    VstEvent* events[2];
};

// Four signed 16-bit edges, so no coordinate can exceed 32767 or fall below -32768.
struct ERect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

enum VstPinPropertiesFlags : int32_t
{
    kVstPinIsActive = 1,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2,
};

// label takes 64 bytes, the two int32 fields sit at 64 and 68, shortLabel at 72, and future runs
// up to 128. With no pointer fields, the layout is the same on both word sizes.
struct VstPinProperties
{
    char label[kVstMaxLabelLen];
    int32_t flags;
    int32_t arrangementType;
    char shortLabel[kVstMaxShortLabelLen];
    char future[48];
};

enum VstSpeakerArrangementType : int32_t
{
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo = 1,
};

enum VstSpeakerType : int32_t
{
    kSpeakerM = 0,
    kSpeakerL = 1,
    kSpeakerR = 2,
};

// With no pointer fields, this is 112 bytes on both word sizes: 16 bytes of floats, the 64-byte
// name, type at 80 and 28 bytes of future.
struct VstSpeakerProperties
{
    float azimuth;
    float elevation;
    float radius;
    float reserved;
    char name[kVstMaxNameLen];
    int32_t type;
    char future[28];
};

// Declared with eight entries; a host may pass a longer record for more channels.
struct VstSpeakerArrangement
{
    // Eight 112-byte entries after an 8-byte header give 904 bytes. A ten-channel record is 8 + 10
    // × 112 = 1128 bytes, so a reader goes by numChannels and not by the declared eight.
    int32_t type;
    int32_t numChannels;
    VstSpeakerProperties speakers[8];
};

// Consecutive from 0; kPlugCategMaxCount is one past the last category, at 12.
enum VstPlugCategory : int32_t
{
    kPlugCategUnknown = 0,
    kPlugCategEffect,
    kPlugCategSynth,
    kPlugCategAnalysis,
    kPlugCategMastering,
    kPlugCategSpacializer,
    kPlugCategRoomFx,
    kPlugSurroundFx,
    kPlugCategRestoration,
    kPlugCategOfflineProcess,
    kPlugCategShell,
    kPlugCategGenerator,
    kPlugCategMaxCount,
};

struct MidiKeyName
{
    int32_t thisProgramIndex;
    int32_t thisKeyNumber;
    char keyName[kVstMaxNameLen];
    int32_t reserved;
    int32_t flags;
};

constexpr int32_t kVstProcessPrecision32 = 0;
constexpr int32_t kVstProcessPrecision64 = 1;

// The layouts hosts rely on, checked for the word size being built.
#define VST_ABI_CHECK(type, field, off64, off32)                                                   \
    static_assert(offsetof(type, field) == (sizeof(void*) == 8 ? (off64) : (off32)),               \
                  #type "::" #field " offset")

// Each assertion stops the build if the compiler lays a record out differently from the listed
// offsets. The macro picks the x86-64 or the x86 figure by pointer size, so one list serves both
// builds.
static_assert(sizeof(AEffect) == (sizeof(void*) == 8 ? 192 : 144), "AEffect size");
VST_ABI_CHECK(AEffect, dispatcher, 8, 4);
VST_ABI_CHECK(AEffect, numPrograms, 40, 20);
VST_ABI_CHECK(AEffect, flags, 56, 36);
VST_ABI_CHECK(AEffect, resvd1, 64, 40);
VST_ABI_CHECK(AEffect, initialDelay, 80, 48);
VST_ABI_CHECK(AEffect, ioRatio, 92, 60);
VST_ABI_CHECK(AEffect, object, 96, 64);
VST_ABI_CHECK(AEffect, user, 104, 68);
VST_ABI_CHECK(AEffect, uniqueID, 112, 72);
VST_ABI_CHECK(AEffect, version, 116, 76);
VST_ABI_CHECK(AEffect, processReplacing, 120, 80);
VST_ABI_CHECK(AEffect, processDoubleReplacing, 128, 84);
VST_ABI_CHECK(AEffect, future, 136, 88);
static_assert(sizeof(VstTimeInfo) == 88, "VstTimeInfo size");
VST_ABI_CHECK(VstTimeInfo, timeSigNumerator, 64, 64);
VST_ABI_CHECK(VstTimeInfo, flags, 84, 84);
static_assert(sizeof(VstEvent) == 32, "VstEvent size");
static_assert(sizeof(VstMidiEvent) == 32, "VstMidiEvent size");
VST_ABI_CHECK(VstMidiEvent, midiData, 24, 24);
VST_ABI_CHECK(VstMidiEvent, noteOffVelocity, 29, 29);
static_assert(sizeof(VstMidiSysexEvent) == (sizeof(void*) == 8 ? 48 : 32), "sysex size");
VST_ABI_CHECK(VstMidiSysexEvent, sysexDump, 32, 24);
// events starts at 16 on x86-64, after four bytes of padding following numEvents, and at 8 on x86.
// A record built for n events needs the header plus n pointers: for five events on x86-64 that is
// 16 + 5 × 8 = 56 bytes, more than sizeof with its two declared entries.
static_assert(sizeof(VstEvents) == (sizeof(void*) == 8 ? 32 : 16), "VstEvents size");
VST_ABI_CHECK(VstEvents, events, 16, 8);
static_assert(sizeof(ERect) == 8, "ERect size");
static_assert(sizeof(VstPinProperties) == 128, "VstPinProperties size");
VST_ABI_CHECK(VstPinProperties, shortLabel, 72, 72);
static_assert(sizeof(VstSpeakerProperties) == 112, "VstSpeakerProperties size");
VST_ABI_CHECK(VstSpeakerProperties, type, 80, 80);
static_assert(sizeof(VstSpeakerArrangement) == 904, "VstSpeakerArrangement size");
static_assert(sizeof(MidiKeyName) == 80, "MidiKeyName size");

#undef VST_ABI_CHECK
