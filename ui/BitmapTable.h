// The editor's bitmaps: resource id, image name and the number of frames stacked vertically.
#pragma once

struct BitmapResource
{
    int id;
    const char* name;
    int frames;
};

namespace BitmapTable
{
constexpr int kCount = 63;
extern const BitmapResource kEntries[kCount];
// The entry of a resource id, or null when the id is not in the table.
const BitmapResource* Find(int id);
} // namespace BitmapTable

// Resource ids the panels use by name.
namespace BitmapId
{
constexpr int kBackground = 100;
constexpr int kBigKnob = 101;
constexpr int kSmallPlay = 102;
constexpr int kSmallArm = 103;
constexpr int kDirection = 105;
constexpr int kPanic = 106;
constexpr int kReplace = 107;
constexpr int kUndo = 109;
constexpr int kRedo = 110;
constexpr int kMultiply = 111;
constexpr int kArrowUp = 113;
constexpr int kArrowDown = 114;
constexpr int kKnob = 115;
constexpr int kProgress = 119;
constexpr int kLengthMode = 122;
constexpr int kSmallRewind = 123;
constexpr int kMute = 125;
constexpr int kSolo = 126;
constexpr int kBus = 127;
constexpr int kDryBus = 128;
constexpr int kMeter = 129;
constexpr int kOnOff = 130;
constexpr int kRecordingIndicator = 132;
constexpr int kPlayLedA = 134;
constexpr int kArrowLeft = 138;
constexpr int kArrowRight = 139;
constexpr int kRecordButton = 141;
constexpr int kRedGreen = 142;
constexpr int kLayersButton = 144;
constexpr int kTracksButton = 145;
constexpr int kTrackViewBackground = 146;
constexpr int kMixerBackground = 147;
constexpr int kDivide = 149;
constexpr int kRedLed = 150;
constexpr int kRecorderBackground = 151;
constexpr int kSliverBackground = 152;
constexpr int kTrackDetailBackground = 153;
constexpr int kLayerDetailBackground = 154;
constexpr int kInspect = 155;
constexpr int kMemoryBackground = 156;
constexpr int kRewind = 157;
constexpr int kPause = 158;
constexpr int kPlay = 159;
constexpr int kGlobalKnob = 160;
constexpr int kStop = 161;
constexpr int kRecordArm = 162;
constexpr int kReplaceArm = 163;
constexpr int kConnected = 164;
constexpr int kUndoAll = 165;
constexpr int kRedoAll = 166;
} // namespace BitmapId
