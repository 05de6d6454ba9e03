// The looper's parameter definitions: 117 of the 147 parameter indexes, in four constant tables.
#pragma once

#include "core/ParamHandlerEntry.h"

class IPlugBase;

constexpr int kHostParameterCount = 139; // indexes 0-138, seen and saved by the host
constexpr int kParameterCount = 147;     // plus the editor-only switches 139-146
constexpr int kDefinedParameterCount = 118;

// 10^0.3 (+6 dB): the gain of a level parameter at its maximum (the mapping is value² × this).
constexpr double kMaxLevelGain = 1.9952623149688795;
// 10^-0.15: the level value that the level mapping turns into a gain of exactly 1.
constexpr double kUnityLevel = 0.7079457843841428;
// Range of every feedback parameter, in dB.
constexpr double kFeedbackMinDb = -6.0;
constexpr double kFeedbackMaxDb = 6.0;

// Parameter indexes that code refers to by name.
enum ParamIndex : int
{
    kWet = 0,
    kDry = 1,
    kDryOut = 2,
    kLevel = 3,
    kPlay = 4,
    kPause = 5,
    kStop = 6,
    kRewind = 7,
    kReset = 8,
    kGlobalFeedback = 9,
    kGlobalBlend = 10,
    kGlobalRate = 11,
    kHostSync = 12,
    kFocusSync = 13,
    kRecord = 14,
    kReplace = 15,
    kAtten = 16,
    kRecLevel = 17,
    kRecDir = 18,
    kRecRate = 19,
    kRecFeedback = 20,
    kRecLength = 21,
    kRecAutoPlay = 22,
    kRecBlend = 23,
    kRecPrev = 24,
    kRecNext = 25,
    kRecArmFirst = 26,
    kMultiply = 30,
    kDivide = 31,
    kUndo = 32,
    kRedo = 33,
    kUndoAll = 34,
    kRedoAll = 35,
    kLayerUp = 36,
    kLayerDown = 37,
    kTrackStartFirst = 38,
    kTrackRewindFirst = 42,
    kTrackMuteFirst = 46,
    kTrackSoloFirst = 50,
    kTrackOutFirst = 54,
    kTrackRateFirst = 58,
    kTrackDirFirst = 62,
    kTrackFeedbackFirst = 66,
    kTrackLevelFirst = 70,
    kTrackBlendFirst = 74,
    kTrackRestoreFirst = 78,
    kTrackPhaseFirst = 82,
    kTrackPanFirst = 86,
    kLayerLevel = 90,
    kLayerDir = 91,
    kLayerRate = 92,
    kLayerFeedback = 93,
    kLayerBlend = 94,
    kLayerPhase = 95,
    kLayerMute = 96,
    kLayerPan = 97,
    kLayerRestore = 98,
    kLayerPrev = 99,
    kLayerNext = 100,
    kPlayPrev = 101,
    kPlayNext = 102,
    kPlaySelectFirst = 103,
    kSeamFade = 107,
    kLoopSave = 108,
    kQuantize = 109,
    kHostPosition = 110,
    kPanic = 138,
    kLayersView = 141,
    kTracksView = 142,
    kInspectFirst = 143,
};

// Command parameters: buttons whose handlers act as if pressed, and the track selectors. A
// state or preset load stores their values without running them (the plug-in then selects
// the stored tracks itself).
bool IsCommandIndex(int index);

// Defines every described parameter on the plug-in's parameter list (which must already hold
// kParameterCount entries) and stores each descriptor's address in handlerTable[index].
void InitParameters(IPlugBase& plug, const ParamHandlerEntry* (&handlerTable)[kParameterCount]);
