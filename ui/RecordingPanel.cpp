/*
 * Builds the recorder's controls at fixed positions and keeps handles to the five that change
 * later: take length, take waveform, track letter, blend knob and length-mode switch. Showing a
 * take writes its length and waveform together, and clearing empties both. Greying affects only
 * the blend and length-mode controls.
 */
#include "ui/RecordingPanel.h"

#include "gui/IControl.h"
#include "gui/ITextControl.h"
#include "ui/BitmapTable.h"
#include "ui/EditorLayout.h"
#include "ui/EditorParams.h"
#include "ui/GuiBuilder.h"
#include "ui/WaveformDisplay.h"

RecordingPanel::RecordingPanel(GuiBuilder& builder)
{
    using namespace BitmapId;
    using namespace EditorParam;

    IControl* background = builder.MakeBitmap(178, 360, kRecorderBackground);
    mTakeLength = builder.MakeText(202, 399, 80, 20, 5, "");
    IControl* indicator = builder.MakeRecordIndicator();
    IControl* rate = builder.MakeKnob(290, 388, kRecRate, kKnob);
    IControl* direction = builder.MakeSwitch(304, 460, kRecDir, kDirection);
    IControl* level = builder.MakeKnob(346, 455, kRecLevel, kKnob);
    mBlend = builder.MakeKnob(426, 388, kRecBlend, kKnob);
    IControl* feedback = builder.MakeKnob(397, 455, kRecFeedback, kKnob);
    IControl* autoPlay = builder.MakeSwitch(461, 460, kRecAutoPlay, kOnOff);
    IControl* attenuation = builder.MakeKnob(476, 388, kAtten, kKnob);
    mLengthMode = builder.MakeSwitch(334, 394, kRecLength, kLengthMode);
    mTakeWaveform = builder.MakeMiniWaveform(198, 436);
    // The letter reads "X" until the plug-in sets the record track's letter.
    mTrackLetter =
        builder.MakeText(228, 366, EditorLayout::kLetterWidth, EditorLayout::kLetterHeight, 0, "X");

    // Every control built here, including those not kept as members, goes to the panel in this one
    // list.
    AddControls({background, mTakeLength, indicator, rate, direction, level, mBlend, feedback,
                 autoPlay, attenuation, mLengthMode, mTakeWaveform, mTrackLetter});
}

void RecordingPanel::ShowTake(const char* lengthText, const double* waveform, int columns) noexcept
{
    mTakeLength->SetTextFromPlug(lengthText);
    mTakeWaveform->ShowSamples(waveform, columns);
}

void RecordingPanel::ClearTake() noexcept
{
    mTakeLength->SetTextFromPlug("");
    mTakeWaveform->Clear();
}

void RecordingPanel::GreyReplaceControls(bool greyed)
{
    mBlend->GrayOut(greyed);
    mLengthMode->GrayOut(greyed);
}

void RecordingPanel::SetTrackLetter(const char* letter)
{
    mTrackLetter->SetTextFromPlug(letter);
}
