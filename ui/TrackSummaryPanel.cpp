/*
 * Builds one track's full strip for the tracks view: knobs, switches and contacts bound to that
 * track's parameters, a progress bitmap, a meter, a length readout and the track letter. Strips
 * are placed side by side by offsetting every x position by the track's strip origin. The
 * progress, meter and length controls are kept in members so the owner can update them later, and
 * every control is then handed to the panel in one AddControls call.
 */
#include "ui/TrackSummaryPanel.h"

#include "gui/IControl.h"
#include "gui/ITextControl.h"
#include "ui/BitmapTable.h"
#include "ui/EditorLayout.h"
#include "ui/EditorParams.h"
#include "ui/GuiBuilder.h"

TrackSummaryPanel::TrackSummaryPanel(GuiBuilder& builder, int track)
{
    using namespace BitmapId;
    const EditorParam::TrackParams p = EditorParam::ForTrack(track);
    // Strip origin: track 0 starts at x 0, track 2 at 180 × 2 = 360.
    const int a = kStripSpacing * track;

    IControl* feedback = builder.MakeKnob(a + 24, 16, p.feedback, kKnob);
    IControl* blend = builder.MakeKnob(a + 130, 16, p.blend, kKnob);
    IControl* phase = builder.MakeKnob(a + 78, 16, p.phase, kKnob);
    IControl* pan = builder.MakeKnob(a + 130, 198, p.pan, kKnob);
    IControl* restore = builder.MakeContact(a + 136, 88, p.restore, kOnOff);
    IControl* rate = builder.MakeKnob(a + 24, 75, p.rate, kKnob);
    IControl* direction = builder.MakeSwitch(a + 87, 78, p.dir, kDirection);
    mProgress = builder.MakeBitmap(a + 63, 136, kProgress);
    IControl* start = builder.MakeSwitch(a + 50, 316, p.start, kSmallPlay);
    IControl* rewind = builder.MakeContact(a + 30, 316, p.rewind, kSmallRewind);
    IControl* arm = builder.MakeSwitch(a + 70, 316, p.arm, kSmallArm);
    IControl* level = builder.MakeKnob(a + 24, 198, p.level, kKnob);
    mMeter = builder.MakeBitmap(a + 62, 204, kMeter);
    IControl* bus = builder.MakeSwitch(a + 80, 209, p.out, kBus);
    IControl* mute = builder.MakeSwitch(a + 114, 318, p.mute, kMute);
    IControl* solo = builder.MakeSwitch(a + 136, 318, p.solo, kSolo);
    // Shows "N/N" until the owner writes the track's length through LengthText().
    mLengthText = builder.MakeText(a + 62, 292, 100, 20, 3, "N/N");
    // The track must be a valid index into kTrackLetters.
    ITextControl* letter =
        builder.MakeText(a + 86, 256, EditorLayout::kLetterWidth, EditorLayout::kLetterHeight, 0,
                         EditorLayout::kTrackLetters[track]);
    IControl* inspect = builder.MakeSwitch(a + 30, 292, p.inspect, kInspect);

    AddControls({feedback, blend, phase, pan, restore, rate, direction, mProgress, start, rewind,
                 arm, level, mMeter, bus, mute, solo, mLengthText, letter, inspect});
}
