/*
 * Describes every parameter in four constant tables, one per kind: on/off, enumeration, continuous
 * and momentary. Each entry gives a name, an index, a handler and the defaults of its kind.
 * InitParameters walks the tables in that order, defines each parameter on the plug-in and stores
 * a pointer to its entry in the caller's handler table at the entry's index. The index, not the
 * position in a table, decides where a parameter lands. The static_asserts tie the table sizes to
 * kDefinedParameterCount, and IsCommandIndex marks the indexes whose handlers act as presses.
 */
#include "core/ParameterTable.h"

#include "commands/FocusCommands.h"
#include "commands/LayerCommands.h"
#include "commands/MixCommands.h"
#include "commands/MusicalTimeCommands.h"
#include "commands/RecorderCommands.h"
#include "commands/StateCommands.h"
#include "commands/TrackCommands.h"
#include "commands/TransportCommands.h"
#include "plugin/IParameter.h"
#include "plugin/IPlugBase.h"

#include <algorithm>
#include <cmath>

namespace
{
// Every helper leaves the label empty; an on/off parameter starts off unless on is given.
constexpr OnOffParamEntry OnOff(const char* name, int index, ParamHandler handler, bool on = false)
{
    return {{name, "", index, handler, ParamKind::OnOff}, on};
}

// texts must hold at least count strings, because InitParameters reads one text for each choice
// from 0 to count-1.
constexpr EnumParamEntry Enum(const char* name, int index, ParamHandler handler, int choice,
                              int count, const char* const* texts)
{
    return {{name, "", index, handler, ParamKind::Enumeration}, choice, count, texts};
}

// A continuous parameter defaults to the range 0-1 with a step of 0.01; SeamFade below is written
// out in full to get a different step.
constexpr ContinuousParamEntry Continuous(const char* name, int index, ParamHandler handler,
                                          double value, double min = 0.0, double max = 1.0)
{
    return {{name, "", index, handler, ParamKind::Continuous}, value, min, max, 0.01};
}

// A momentary entry carries no defaults; InitParameters gives each one a 0-1 range with a step of
// 1.
constexpr MomentaryParamEntry Momentary(const char* name, int index, ParamHandler handler)
{
    return {{name, "", index, handler, ParamKind::Momentary}};
}

// The text at position n names choice n. Dry_Out uses all five bus texts but the track outputs use
// only four, so "focus" is a choice of Dry_Out alone.
constexpr const char* kBusTexts[] = {"bus 1", "bus 2", "bus 3", "bus 4", "focus"};
// Choice 0 is Stop and choice 1 is Play, so the T*_Start entries below, with a default of 1, start
// in Play.
constexpr const char* kStopPlayTexts[] = {"Stop", "Play"};
constexpr const char* kPauseTexts[] = {"Unpause", "Pause"};
constexpr const char* kFocusSyncTexts[] = {"Focus Drift", "Focus Sync"};
constexpr const char* kDirectionTexts[] = {"Fwd", "Rev", "Fwd <> Rev"};
constexpr const char* kLengthTexts[] = {"Match Track", "Free Length"};
constexpr const char* kOffOnTexts[] = {"Off", "On"};
constexpr const char* kArmTexts[] = {"Disarm", "Arm"};
constexpr const char* kQuantizeTexts[] = {"Off", "Beat", "Bar"};
constexpr const char* kLoopSaveTexts[] = {"With project", "Settings only"};

using TC = TrackCommands;
using LC = LayerCommands;
using FC = FocusCommands;
using RC = RecorderCommands;
using MC = MixCommands;
using XC = TransportCommands;
using QC = MusicalTimeCommands;
using SC = StateCommands;

// Play_A and TrksView are the only entries that start on. Each per-track group shares one handler
// across four entries that differ only in index.
const OnOffParamEntry kOnOffTable[] = {
    OnOff("Stop", kStop, &XC::Stop),
    OnOff("Rewind", kRewind, &XC::Rewind),
    OnOff("Reset", kReset, &XC::Reset),
    OnOff("HostSync", kHostSync, &XC::HostSync),
    OnOff("Replace", kReplace, &LC::Replace),
    OnOff("RecPrev", kRecPrev, &FC::RecordPrevious),
    OnOff("RecNext", kRecNext, &FC::RecordNext),
    OnOff("Multiply", kMultiply, &LC::Multiply),
    OnOff("Divide", kDivide, &LC::Divide),
    OnOff("Undo", kUndo, &LC::Undo),
    OnOff("Redo", kRedo, &LC::Redo),
    OnOff("UndoAll", kUndoAll, &LC::UndoAll),
    OnOff("RedoAll", kRedoAll, &LC::RedoAll),
    OnOff("T1_Rwnd", kTrackRewindFirst + 0, &TC::Rewind),
    OnOff("T2_Rwnd", kTrackRewindFirst + 1, &TC::Rewind),
    OnOff("T3_Rwnd", kTrackRewindFirst + 2, &TC::Rewind),
    OnOff("T4_Rwnd", kTrackRewindFirst + 3, &TC::Rewind),
    OnOff("T1_Mute", kTrackMuteFirst + 0, &TC::Mute),
    OnOff("T2_Mute", kTrackMuteFirst + 1, &TC::Mute),
    OnOff("T3_Mute", kTrackMuteFirst + 2, &TC::Mute),
    OnOff("T4_Mute", kTrackMuteFirst + 3, &TC::Mute),
    OnOff("T1_Solo", kTrackSoloFirst + 0, &TC::Solo),
    OnOff("T2_Solo", kTrackSoloFirst + 1, &TC::Solo),
    OnOff("T3_Solo", kTrackSoloFirst + 2, &TC::Solo),
    OnOff("T4_Solo", kTrackSoloFirst + 3, &TC::Solo),
    OnOff("T1_Dflt", kTrackRestoreFirst + 0, &TC::Restore),
    OnOff("T2_Dflt", kTrackRestoreFirst + 1, &TC::Restore),
    OnOff("T3_Dflt", kTrackRestoreFirst + 2, &TC::Restore),
    OnOff("T4_Dflt", kTrackRestoreFirst + 3, &TC::Restore),
    OnOff("LyrMute", kLayerMute, &LC::LayerMute),
    OnOff("LyrDflt", kLayerRestore, &LC::LayerRestore),
    OnOff("PlayPrev", kPlayPrev, &FC::PlayPrevious),
    OnOff("PlayNext", kPlayNext, &FC::PlayNext),
    OnOff("Play_A", kPlaySelectFirst + 0, &FC::PlaySelect, true),
    OnOff("Play_B", kPlaySelectFirst + 1, &FC::PlaySelect),
    OnOff("Play_C", kPlaySelectFirst + 2, &FC::PlaySelect),
    OnOff("Play_D", kPlaySelectFirst + 3, &FC::PlaySelect),
    OnOff("HostPos", kHostPosition, &QC::HostPosition),
    OnOff("Panic", kPanic, &XC::Panic),
    OnOff("LyrsView", kLayersView, &FC::LayersView),
    OnOff("TrksView", kTracksView, &FC::TracksView, true),
    OnOff("T1_Insp", kInspectFirst + 0, &FC::Inspect),
    OnOff("T2_Insp", kInspectFirst + 1, &FC::Inspect),
    OnOff("T3_Insp", kInspectFirst + 2, &FC::Inspect),
    OnOff("T4_Insp", kInspectFirst + 3, &FC::Inspect),
};

// FocSync starts at Focus Sync, RecAPlay at On, Rec_A armed, Rec_B to Rec_D disarmed, and every
// T*_Start at Play. All other entries start at choice 0.
const EnumParamEntry kEnumTable[] = {
    Enum("Dry_Out", kDryOut, &MC::DryOut, 0, 5, kBusTexts),
    Enum("Play", kPlay, &XC::Play, 0, 2, kStopPlayTexts),
    Enum("Pause", kPause, &XC::Pause, 0, 2, kPauseTexts),
    Enum("FocSync", kFocusSync, &XC::FocusSync, 1, 2, kFocusSyncTexts),
    Enum("RecDir", kRecDir, &RC::RecordDirection, 0, 3, kDirectionTexts),
    Enum("RecLength", kRecLength, &RC::RecordLength, 0, 2, kLengthTexts),
    Enum("RecAPlay", kRecAutoPlay, &RC::AutoPlay, 1, 2, kOffOnTexts),
    Enum("Rec_A", kRecArmFirst + 0, &FC::RecordSelect, 1, 2, kArmTexts),
    Enum("Rec_B", kRecArmFirst + 1, &FC::RecordSelect, 0, 2, kArmTexts),
    Enum("Rec_C", kRecArmFirst + 2, &FC::RecordSelect, 0, 2, kArmTexts),
    Enum("Rec_D", kRecArmFirst + 3, &FC::RecordSelect, 0, 2, kArmTexts),
    Enum("T1_Start", kTrackStartFirst + 0, &TC::Start, 1, 2, kStopPlayTexts),
    Enum("T2_Start", kTrackStartFirst + 1, &TC::Start, 1, 2, kStopPlayTexts),
    Enum("T3_Start", kTrackStartFirst + 2, &TC::Start, 1, 2, kStopPlayTexts),
    Enum("T4_Start", kTrackStartFirst + 3, &TC::Start, 1, 2, kStopPlayTexts),
    Enum("T1_Out", kTrackOutFirst + 0, &TC::OutputBus, 0, 4, kBusTexts),
    Enum("T2_Out", kTrackOutFirst + 1, &TC::OutputBus, 0, 4, kBusTexts),
    Enum("T3_Out", kTrackOutFirst + 2, &TC::OutputBus, 0, 4, kBusTexts),
    Enum("T4_Out", kTrackOutFirst + 3, &TC::OutputBus, 0, 4, kBusTexts),
    Enum("T1_Dir", kTrackDirFirst + 0, &TC::Direction, 0, 3, kDirectionTexts),
    Enum("T2_Dir", kTrackDirFirst + 1, &TC::Direction, 0, 3, kDirectionTexts),
    Enum("T3_Dir", kTrackDirFirst + 2, &TC::Direction, 0, 3, kDirectionTexts),
    Enum("T4_Dir", kTrackDirFirst + 3, &TC::Direction, 0, 3, kDirectionTexts),
    Enum("LyrDir", kLayerDir, &LC::LayerDirection, 0, 3, kDirectionTexts),
    Enum("Quantize", kQuantize, &QC::Quantize, 0, 3, kQuantizeTexts),
    Enum("LoopSave", kLoopSave, &SC::LoopSave, 0, 2, kLoopSaveTexts),
};

// Wet, Dry and Level share the OutputGain handler. Feedback entries span kFeedbackMinDb to
// kFeedbackMaxDb and start at 0. Rates and pans start at 0.5, blends and Atten at 1, phases at 0.
const ContinuousParamEntry kContinuousTable[] = {
    Continuous("Wet", kWet, &MC::OutputGain, kUnityLevel),
    Continuous("Dry", kDry, &MC::OutputGain, kUnityLevel),
    Continuous("Level", kLevel, &MC::OutputGain, kUnityLevel),
    Continuous("G_Sovel", kGlobalFeedback, &MC::GlobalFeedback, 0.0, kFeedbackMinDb,
               kFeedbackMaxDb),
    Continuous("G_Blend", kGlobalBlend, &MC::GlobalBlend, 1.0),
    Continuous("G_Rate", kGlobalRate, &MC::GlobalRate, 0.5),
    Continuous("Atten", kAtten, &MC::Attenuation, 1.0),
    Continuous("RecLevel", kRecLevel, &RC::RecordLevel, kUnityLevel),
    Continuous("RecRate", kRecRate, &RC::RecordRate, 0.5),
    Continuous("RecSovel", kRecFeedback, &RC::RecordFeedback, 0.0, kFeedbackMinDb, kFeedbackMaxDb),
    Continuous("RecBlend", kRecBlend, &RC::RecordBlend, 1.0),
    Continuous("T1_Rate", kTrackRateFirst + 0, &TC::Rate, 0.5),
    Continuous("T2_Rate", kTrackRateFirst + 1, &TC::Rate, 0.5),
    Continuous("T3_Rate", kTrackRateFirst + 2, &TC::Rate, 0.5),
    Continuous("T4_Rate", kTrackRateFirst + 3, &TC::Rate, 0.5),
    Continuous("T1_Sovel", kTrackFeedbackFirst + 0, &TC::Feedback, 0.0, kFeedbackMinDb,
               kFeedbackMaxDb),
    Continuous("T2_Sovel", kTrackFeedbackFirst + 1, &TC::Feedback, 0.0, kFeedbackMinDb,
               kFeedbackMaxDb),
    Continuous("T3_Sovel", kTrackFeedbackFirst + 2, &TC::Feedback, 0.0, kFeedbackMinDb,
               kFeedbackMaxDb),
    Continuous("T4_Sovel", kTrackFeedbackFirst + 3, &TC::Feedback, 0.0, kFeedbackMinDb,
               kFeedbackMaxDb),
    Continuous("T1_Level", kTrackLevelFirst + 0, &TC::Level, kUnityLevel),
    Continuous("T2_Level", kTrackLevelFirst + 1, &TC::Level, kUnityLevel),
    Continuous("T3_Level", kTrackLevelFirst + 2, &TC::Level, kUnityLevel),
    Continuous("T4_Level", kTrackLevelFirst + 3, &TC::Level, kUnityLevel),
    Continuous("T1_Blend", kTrackBlendFirst + 0, &TC::Blend, 1.0),
    Continuous("T2_Blend", kTrackBlendFirst + 1, &TC::Blend, 1.0),
    Continuous("T3_Blend", kTrackBlendFirst + 2, &TC::Blend, 1.0),
    Continuous("T4_Blend", kTrackBlendFirst + 3, &TC::Blend, 1.0),
    Continuous("T1_Phase", kTrackPhaseFirst + 0, &TC::Phase, 0.0),
    Continuous("T2_Phase", kTrackPhaseFirst + 1, &TC::Phase, 0.0),
    Continuous("T3_Phase", kTrackPhaseFirst + 2, &TC::Phase, 0.0),
    Continuous("T4_Phase", kTrackPhaseFirst + 3, &TC::Phase, 0.0),
    Continuous("T1_Pan", kTrackPanFirst + 0, &TC::Pan, 0.5),
    Continuous("T2_Pan", kTrackPanFirst + 1, &TC::Pan, 0.5),
    Continuous("T3_Pan", kTrackPanFirst + 2, &TC::Pan, 0.5),
    Continuous("T4_Pan", kTrackPanFirst + 3, &TC::Pan, 0.5),
    Continuous("LyrLevel", kLayerLevel, &LC::LayerLevel, kUnityLevel),
    Continuous("LyrRate", kLayerRate, &LC::LayerRate, 0.5),
    Continuous("LyrSovel", kLayerFeedback, &LC::LayerFeedback, 0.0, kFeedbackMinDb, kFeedbackMaxDb),
    Continuous("LyrBlend", kLayerBlend, &LC::LayerBlend, 1.0),
    Continuous("LyrPhase", kLayerPhase, &LC::LayerPhase, 0.0),
    Continuous("LyrPan", kLayerPan, &LC::LayerPan, 0.5),
    // Milliseconds, shown to a tenth; a fresh instance fades, a state saved before the fades
    // existed holds 0 (off) here and keeps its sound.
    {{"SeamFade", "", kSeamFade, &MC::SeamFade, ParamKind::Continuous}, 3.0, 0.0, 20.0, 0.1},
};

// Two pairs share a handler: LayerUp and LayerNxt both call NextLayer, and LayerDn and LayerPrv
// both call PreviousLayer.
const MomentaryParamEntry kMomentaryTable[] = {
    Momentary("Record", kRecord, &LC::Record),
    Momentary("LayerUp", kLayerUp, &LC::NextLayer),
    Momentary("LayerDn", kLayerDown, &LC::PreviousLayer),
    Momentary("LayerPrv", kLayerPrev, &LC::PreviousLayer),
    Momentary("LayerNxt", kLayerNext, &LC::NextLayer),
};

// Adding or removing an entry means changing its table's count here and kDefinedParameterCount, or
// the build fails.
static_assert(std::size(kOnOffTable) == 45);
static_assert(std::size(kEnumTable) == 26);
static_assert(std::size(kContinuousTable) == 42);
static_assert(std::size(kMomentaryTable) == 5);
static_assert(std::size(kOnOffTable) + std::size(kEnumTable) + std::size(kContinuousTable) +
                  std::size(kMomentaryTable) ==
              kDefinedParameterCount);

// Records where a parameter's handler entry lives, by the entry's index.
void Register(const ParamHandlerEntry& entry,
              const ParamHandlerEntry* (&handlerTable)[kParameterCount])
{
    // An index outside the handler table is skipped without notice, and a second entry with the
    // same index replaces the first. The stored pointer stays valid because the tables have static
    // storage.
    if (entry.index >= 0 && entry.index < kParameterCount)
    {
        handlerTable[entry.index] = &entry;
    }
}
} // namespace

bool IsCommandIndex(int index)
{
    // Buttons and steps: their handlers act as if pressed. Play and Pause belong here too,
    // as their stored values fall back to 0 once the transport has moved.
    static constexpr int kSingles[] = {
        kPlay,      kPause,        kStop,      kRewind,    kReset,    kRecord,   kReplace, kRecPrev,
        kRecNext,   kMultiply,     kDivide,    kUndo,      kRedo,     kUndoAll,  kRedoAll, kLayerUp,
        kLayerDown, kLayerRestore, kLayerPrev, kLayerNext, kPlayPrev, kPlayNext, kPanic};
    // The list mixes kinds: kRecord and the four layer steps are momentary, Play and Pause are
    // enumerations, the rest are on/off. Only the index matters.
    if (std::find(std::begin(kSingles), std::end(kSingles), index) != std::end(kSingles))
    {
        return true;
    }
    // Each group is four consecutive indexes from its first. With kTrackRewindFirst at f, f to f+3
    // match and f+4 does not. Mute, solo, inspect, start and the other track groups are not
    // commands.
    const auto inGroup = [index](int first) { return index >= first && index < first + 4; };
    // The track selectors too: releasing the selected one selects it again, which would
    // overwrite the stored selection before its own switch is read.
    return inGroup(kTrackRewindFirst) || inGroup(kTrackRestoreFirst) || inGroup(kRecArmFirst) ||
           inGroup(kPlaySelectFirst);
}

void InitParameters(IPlugBase& plug, const ParamHandlerEntry* (&handlerTable)[kParameterCount])
{
    for (const OnOffParamEntry& e : kOnOffTable)
    {
        // When the plug-in has no parameter at the index, the definition is skipped, but the
        // handler is still registered below.
        if (IParameter* param = plug.GetParam(e.index))
        {
            param->DefineBool(e.name, e.defaultOn);
        }
        Register(e, handlerTable);
    }
    for (const EnumParamEntry& e : kEnumTable)
    {
        if (IParameter* param = plug.GetParam(e.index))
        {
            param->DefineEnum(e.name, e.defaultChoice, e.choiceCount);
            // One text per choice, taken by position from choiceTexts.
            for (int i = 0; i < e.choiceCount; ++i)
            {
                param->AddValueText(i, e.choiceTexts[i]);
            }
        }
        Register(e, handlerTable);
    }
    for (const ContinuousParamEntry& e : kContinuousTable)
    {
        if (IParameter* param = plug.GetParam(e.index))
        {
            // Default, range and step come straight from the entry; the label is the empty string
            // the helpers set.
            param->DefineDouble(e.name, e.defaultValue, e.minValue, e.maxValue, e.step, e.label);
            // SeamFade alone gets a unit text of ms and an Off text; by the table's comment, 0
            // means off.
            if (e.index == kSeamFade)
            {
                param->SetDisplayUnit("ms", "Off");
            }
        }
        Register(e, handlerTable);
    }
    for (const MomentaryParamEntry& e : kMomentaryTable)
    {
        if (IParameter* param = plug.GetParam(e.index))
        {
            // Momentary parameters are doubles that the step of 1 limits to 0 and 1.
            param->DefineDouble(e.name, 0.0, 0.0, 1.0, 1.0, e.label);
        }
        Register(e, handlerTable);
    }
}
