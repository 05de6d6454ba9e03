/*
 * Builds the narrow column of controls for one of the non-play tracks, every position offset from
 * the given left edge so several slivers can sit side by side. Each knob, switch and contact is
 * bound to that track's own parameters, and the meter is kept in a member so the owner can update
 * it through Meter().
 */
#include "ui/TrackSliverPanel.h"

#include "gui/IControl.h"
#include "gui/ITextControl.h"
#include "ui/BitmapTable.h"
#include "ui/EditorLayout.h"
#include "ui/EditorParams.h"
#include "ui/GuiBuilder.h"

TrackSliverPanel::TrackSliverPanel(GuiBuilder& builder, int track, int left) : mTrack(track)
{
    using namespace BitmapId;
    // The same ForTrack lookup as the full strip, so a sliver and a strip for one track drive the
    // same parameters.
    const EditorParam::TrackParams p = EditorParam::ForTrack(track);
    const int a = left;

    IControl* background = builder.MakeBitmap(a, 0, kSliverBackground);
    IControl* feedback = builder.MakeKnob(a + 23, 16, p.feedback, kKnob);
    IControl* rate = builder.MakeKnob(a + 23, 70, p.rate, kKnob);
    IControl* direction = builder.MakeSwitch(a + 31, 128, p.dir, kDirection);
    IControl* level = builder.MakeKnob(a + 23, 150, p.level, kKnob);
    // Stored before AddControls so the member and the panel refer to the same meter.
    mMeter = builder.MakeBitmap(a + 20, 200, kMeter);
    ITextControl* letter =
        builder.MakeText(a + 32, 256, EditorLayout::kLetterWidth, EditorLayout::kLetterHeight, 0,
                         EditorLayout::kTrackLetters[track]);
    IControl* inspect = builder.MakeSwitch(a + 10, 292, p.inspect, kInspect);
    IControl* rewind = builder.MakeContact(a + 10, 316, p.rewind, kSmallRewind);
    IControl* start = builder.MakeSwitch(a + 30, 316, p.start, kSmallPlay);
    IControl* arm = builder.MakeSwitch(a + 50, 316, p.arm, kSmallArm);
    IControl* mute = builder.MakeSwitch(a + 32, 294, p.mute, kMute);
    IControl* solo = builder.MakeSwitch(a + 52, 294, p.solo, kSolo);

    AddControls({background, feedback, rate, direction, level, mMeter, letter, inspect, rewind,
                 start, arm, mute, solo});
}
