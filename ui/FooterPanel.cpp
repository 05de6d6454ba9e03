/*
 * Builds the footer's controls through the GuiBuilder, which attaches each one to the graphics
 * surface and registers it by parameter. The constructor then lists them in the panel so they are
 * shown, greyed and refreshed together. The status text, play switch and beat indicator are kept
 * in members for the editor to reach later. Each track gets a record LED and a play LED, and each
 * LED is bound to a consecutive parameter from kRecArmFirst or kPlaySelectFirst.
 */
#include "ui/FooterPanel.h"

#include "gui/IControl.h"
#include "gui/ITextControl.h"
#include "ui/BeatIndicator.h"
#include "ui/BitmapTable.h"
#include "ui/ChoiceTextControl.h"
#include "ui/EditorParams.h"
#include "ui/GuiBuilder.h"
#include "ui/TextStyleTable.h"

namespace
{
constexpr char kVersionText[] = "Version 1.1";
// Horizontal spacing of the per-track LEDs: track i sits at x = 580 + 24 * i, so track 2 sits at
// 628.
constexpr int kLedPitch = 24;
// Wide enough for the longest status text ("Waiting For Beat") in the 20-pixel style: the
// whole width of the read-out's dark field.
constexpr int kStatusLeft = 558;
constexpr int kStatusWidth = 136;
// The dark box behind the status line; longer texts use its full height in smaller type.
const IRECT kStatusBox(kStatusLeft, 473, kStatusLeft + kStatusWidth, 501);
} // namespace

FooterPanel::FooterPanel(GuiBuilder& builder)
{
    using namespace EditorParam;

    IControl* dry = builder.MakeKnob(9, 528, kDry, BitmapId::kBigKnob);
    IControl* dryOut = builder.MakeSwitch(10, 595, kDryOut, BitmapId::kDryBus);
    IControl* wet = builder.MakeKnob(63, 528, kWet, BitmapId::kBigKnob);
    IControl* level = builder.MakeKnob(118, 528, kLevel, BitmapId::kBigKnob);
    // The status line sits at (558, 480), 136 wide and 20 high, in style 1 inside the box 558..694
    // by 473..501, and it starts out showing the version text.
    mStatus =
        builder.MakeStatusText(kStatusBox, kStatusLeft, 480, kStatusWidth, 20, 1, kVersionText);
    IControl* rewind = builder.MakeContact(209, 516, kRewind, BitmapId::kRewind);
    mPlay = builder.MakeSwitch(239, 516, kPlay, BitmapId::kPlay);
    IControl* pause = builder.MakeSwitch(269, 516, kPause, BitmapId::kPause);
    IControl* stop = builder.MakeContact(299, 516, kStop, BitmapId::kStop);
    IControl* recordArm = builder.MakeSwitch(329, 516, kRecord, BitmapId::kRecordArm);
    IControl* replaceArm = builder.MakeSwitch(359, 516, kReplace, BitmapId::kReplaceArm);
    IControl* reset = builder.MakeContact(128, 450, kReset, BitmapId::kOnOff);
    IControl* hostSync = builder.MakeSwitch(244, 552, kHostSync, BitmapId::kRedGreen);
    // What the host's project keeps: lit = the settings only, not the loops.
    IControl* loopSave = builder.MakeSwitch(190, 585, kLoopSave, BitmapId::kRedGreen);
    ITextControl* loopSaveLabel =
        builder.MakeText(206, 586, 76, 12, TextStyleTable::kSmallLabel, "SETTINGS ONLY");
    IControl* exportLoops =
        builder.MakeExportButton(292, 586, 64, 12, TextStyleTable::kSmallOrangeLabel);
    // The two loops below fill these arrays, and they are added to the panel in pairs, record LED
    // then play LED for each track.
    IControl* recordLeds[EditorLayout::kTrackCount];
    IControl* playLeds[EditorLayout::kTrackCount];
    for (int i = 0; i < EditorLayout::kTrackCount; ++i)
    {
        recordLeds[i] =
            builder.MakeSwitch(580 + kLedPitch * i, 440, kRecArmFirst + i, BitmapId::kRedLed);
    }
    for (int i = 0; i < EditorLayout::kTrackCount; ++i)
    {
        // Each play LED has its own bitmap, so track 2 takes the id two past kPlayLedA.
        playLeds[i] = builder.MakeSwitch(580 + kLedPitch * i, 412, kPlaySelectFirst + i,
                                         BitmapId::kPlayLedA + i);
    }
    IControl* playNext = builder.MakeContact(676, 417, kPlayNext, BitmapId::kArrowRight);
    IControl* playPrev = builder.MakeContact(562, 417, kPlayPrev, BitmapId::kArrowLeft);
    IControl* recNext = builder.MakeContact(676, 446, kRecNext, BitmapId::kArrowRight);
    IControl* recPrev = builder.MakeContact(562, 446, kRecPrev, BitmapId::kArrowLeft);
    IControl* focusSync = builder.MakeSwitch(696, 427, kFocusSync, BitmapId::kConnected);
    IControl* layersView = builder.MakeSwitch(564, 362, kLayersView, BitmapId::kLayersButton);
    IControl* tracksView = builder.MakeSwitch(626, 362, kTracksView, BitmapId::kTracksButton);
    IControl* globalRate = builder.MakeKnob(11, 367, kGlobalRate, BitmapId::kGlobalKnob);
    IControl* globalFeedback = builder.MakeKnob(64, 367, kGlobalFeedback, BitmapId::kGlobalKnob);
    IControl* globalBlend = builder.MakeKnob(120, 367, kGlobalBlend, BitmapId::kGlobalKnob);
    IControl* panic = builder.MakeContact(500, 500, kPanic, BitmapId::kPanic);
    // Fade length of seams, punches and switches: a small knob in the transport's free corner.
    IControl* seamFade = builder.MakeKnob(404, 516, kSeamFade, BitmapId::kKnob);
    // Shows kSeamFade's display value in style 8, to the right of the knob.
    ITextControl* seamFadeValue = builder.MakeParameterText(438, 524, 54, 14, 8, kSeamFade);
    // A separate label with the same version text that the status line starts with.
    ITextControl* version = builder.MakeText(472, 586, 80, 24, 7, kVersionText);
    // Musical time, in the transport's free row right of host sync.
    const IText small = TextStyleTable::StyleOf(9);
    // These controls are made directly rather than by a Make function, so Adopt must attach and
    // register them. Without Adopt they would be neither attached to the surface nor in the
    // registry.
    auto* quantize = new ChoiceTextControl(&builder.Plug(), IRECT(318, 548, 396, 564), kQuantize,
                                           small, "QUANT");
    builder.Adopt(quantize);
    auto* hostPosition = new ChoiceTextControl(&builder.Plug(), IRECT(402, 548, 492, 564),
                                               kHostPosition, small, "HOST POS");
    builder.Adopt(hostPosition);
    // Kept in a member so the editor can later hand it the beat source through
    // LooperEditor::SetBeatSource.
    mBeat = new BeatIndicator(&builder.Plug(), IRECT(318, 570, 396, 580), small);
    builder.Adopt(mBeat);

    // Only controls listed here follow the panel's Hide, GrayOut, UpdateFromParams and DrawAll. A
    // control made above but left out stays attached yet ignores all four.
    AddControls({dry, dryOut, wet, level, mStatus, rewind, mPlay, pause, stop, recordArm,
                 replaceArm, reset, hostSync, loopSave, loopSaveLabel, exportLoops});
    for (int i = 0; i < EditorLayout::kTrackCount; ++i)
    {
        AddControls({recordLeds[i], playLeds[i]});
    }
    AddControls({playNext, playPrev, recNext, recPrev, focusSync, layersView, tracksView,
                 globalRate, globalFeedback, globalBlend, panic, version, seamFade, seamFadeValue,
                 quantize, hostPosition, mBeat});
}
