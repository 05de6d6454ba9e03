/*
 * Builds one track's detail view: its knobs, switches, meter, progress bitmap and texts, all
 * shifted right by the track's offset, then its layer editor and one sliver panel for every other
 * track. The panel owns the layer editor and the slivers as children and keeps handles to the
 * meter, progress bitmap, title and length text.
 */
#include "ui/TrackPanel.h"

#include "gui/IControl.h"
#include "gui/ITextControl.h"
#include "ui/BitmapTable.h"
#include "ui/EditorLayout.h"
#include "ui/EditorParams.h"
#include "ui/GuiBuilder.h"

#include <cstdio>

namespace
{
// Slivers of the tracks before the play track sit left of its panel, the others right of it.
constexpr int kSliverPitch = 80;
constexpr int kLeftSliversX = 2;
constexpr int kRightSliversX = 482;
constexpr int kLayerEditorX = 182;
// One line, centred on the caption plate above the layer list.
constexpr int kTitleY = 52;
constexpr int kTitleWidth = 116;
} // namespace

TrackPanel::TrackPanel(GuiBuilder& builder, int track)
{
    using namespace BitmapId;
    const EditorParam::TrackParams p = EditorParam::ForTrack(track);
    // Every fixed x below is shifted by this amount, so track 2's controls sit two offsets to the
    // right of track 0's.
    const int x = kTrackOffset * track;

    // Unlike the rest, the view background is not shifted by x.
    IControl* viewBackground = builder.MakeBitmap(0, 0, kTrackViewBackground);
    IControl* trackBackground = builder.MakeBitmap(2 + x, 0, kTrackDetailBackground);
    IControl* rate = builder.MakeKnob(20 + x, 70, p.rate, kKnob);
    IControl* direction = builder.MakeSwitch(84 + x, 78, p.dir, kDirection);
    IControl* restore = builder.MakeContact(136 + x, 86, p.restore, kOnOff);
    IControl* bus = builder.MakeSwitch(20 + x, 230, p.out, kBus);
    mMeter = builder.MakeBitmap(20 + x, 202, kMeter);
    IControl* level = builder.MakeKnob(20 + x, 150, p.level, kKnob);
    IControl* feedback = builder.MakeKnob(20 + x, 16, p.feedback, kKnob);
    IControl* blend = builder.MakeKnob(128 + x, 16, p.blend, kKnob);
    IControl* phase = builder.MakeKnob(76 + x, 16, p.phase, kKnob);
    IControl* pan = builder.MakeKnob(128 + x, 150, p.pan, kKnob);
    mProgress = builder.MakeBitmap(61 + x, 132, kProgress);
    char title[32];
    // snprintf truncates rather than overruns the 32-byte title if the letter text is long.
    std::snprintf(title, sizeof title, "Track %s Layers", EditorLayout::kTrackLetters[track]);
    mTitle = builder.MakeText(190 + x, kTitleY, kTitleWidth, 20, 5, title);
    ITextControl* letter =
        builder.MakeText(86 + x, 256, EditorLayout::kLetterWidth, EditorLayout::kLetterHeight, 0,
                         EditorLayout::kTrackLetters[track]);
    mLengthText = builder.MakeText(58 + x, 292, 100, 20, 3, "sec");
    IControl* inspect = builder.MakeSwitch(32 + x, 292, p.inspect, kInspect);
    IControl* mute = builder.MakeSwitch(116 + x, 318, p.mute, kMute);
    IControl* solo = builder.MakeSwitch(138 + x, 318, p.solo, kSolo);
    IControl* start = builder.MakeSwitch(52 + x, 316, p.start, kSmallPlay);
    IControl* rewind = builder.MakeContact(32 + x, 316, p.rewind, kSmallRewind);
    IControl* arm = builder.MakeSwitch(72 + x, 316, p.arm, kSmallArm);

    AddControls({viewBackground, trackBackground, rate,     direction,   restore, bus,
                 mMeter,         level,           feedback, blend,       phase,   pan,
                 mProgress,      mTitle,          letter,   mLengthText, inspect, mute,
                 solo,           start,           rewind,   arm});

    mLayerEditor = std::make_unique<LayerEditPanel>(builder, kLayerEditorX + x);
    AddChild(mLayerEditor.get());
    // Slivers fill mSlivers in track order, skipping this track. Tracks before it go left of the
    // panel from x 2 and the rest go right of it from x 482, 80 apart and not shifted by x. With
    // track 1 shown, track 0 sits at x 2 and tracks 2 and 3, if present, at x 482 and 562.
    int sliver = 0;
    for (int other = 0; other < EditorLayout::kTrackCount; ++other)
    {
        if (other == track)
        {
            continue;
        }
        const int left = other < track ? kLeftSliversX + kSliverPitch * other
                                       : kRightSliversX + kSliverPitch * (other - 1);
        mSlivers[sliver] = std::make_unique<TrackSliverPanel>(builder, other, left);
        AddChild(mSlivers[sliver].get());
        ++sliver;
    }
}
