// The parameter indexes the editor's controls are bound to. The editor binds controls by index
// only; what each parameter does belongs to the plug-in.
#pragma once

namespace EditorParam
{
constexpr int kNone = -1;
constexpr int kWet = 0;
constexpr int kDry = 1;
constexpr int kDryOut = 2;
constexpr int kLevel = 3;
constexpr int kPlay = 4;
constexpr int kPause = 5;
constexpr int kStop = 6;
constexpr int kRewind = 7;
constexpr int kReset = 8;
constexpr int kGlobalFeedback = 9;
constexpr int kGlobalBlend = 10;
constexpr int kGlobalRate = 11;
constexpr int kHostSync = 12;
constexpr int kFocusSync = 13;
constexpr int kRecord = 14;
constexpr int kReplace = 15;
constexpr int kAtten = 16;
constexpr int kRecLevel = 17;
constexpr int kRecDir = 18;
constexpr int kRecRate = 19;
constexpr int kRecFeedback = 20;
constexpr int kRecLength = 21;
constexpr int kRecAutoPlay = 22;
constexpr int kRecBlend = 23;
constexpr int kRecPrev = 24;
constexpr int kRecNext = 25;
constexpr int kRecArmFirst = 26;
constexpr int kMultiply = 30;
constexpr int kDivide = 31;
constexpr int kUndo = 32;
constexpr int kRedo = 33;
constexpr int kUndoAll = 34;
constexpr int kRedoAll = 35;
constexpr int kLayerLevel = 90;
constexpr int kLayerDir = 91;
constexpr int kLayerRate = 92;
constexpr int kLayerFeedback = 93;
constexpr int kLayerBlend = 94;
constexpr int kLayerPhase = 95;
constexpr int kLayerMute = 96;
constexpr int kLayerPan = 97;
constexpr int kLayerRestore = 98;
constexpr int kLayerPrev = 99;
constexpr int kLayerNext = 100;
constexpr int kPlayPrev = 101;
constexpr int kPlayNext = 102;
constexpr int kPlaySelectFirst = 103;
constexpr int kSeamFade = 107;
constexpr int kLoopSave = 108;
constexpr int kQuantize = 109;
constexpr int kHostPosition = 110;
constexpr int kPanic = 138;
constexpr int kLayersView = 141;
constexpr int kTracksView = 142;

// One parameter per track: first index + track (0-3).
struct TrackParams
{
    int start;
    int rewind;
    int mute;
    int solo;
    int out;
    int rate;
    int dir;
    int feedback;
    int level;
    int blend;
    int restore;
    int phase;
    int pan;
    int arm;
    int inspect;
};

constexpr TrackParams ForTrack(int t)
{
    return {38 + t, 42 + t, 46 + t, 50 + t, 54 + t, 58 + t,           62 + t, 66 + t,
            70 + t, 74 + t, 78 + t, 82 + t, 86 + t, kRecArmFirst + t, 143 + t};
}

// The plug-in's vendor-specific call that exports its loops as WAV files into the folder given
// as a C string; it returns the number of files written, or -1.
constexpr int kExportLoopsCall = 0x53764578; // 'SvEx'
} // namespace EditorParam
