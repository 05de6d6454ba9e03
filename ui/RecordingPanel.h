// The recorder: the settings of the next take, the record track's letter, and a view of the
// take being recorded (its length and waveform).
#pragma once

#include "ui/GuiPanel.h"

class GuiBuilder;
class ITextControl;
class WaveformDisplay;

namespace sovel
{
class StereoLoop;
}

class RecordingPanel : public GuiPanel
{
  public:
    explicit RecordingPanel(GuiBuilder& builder);

    // Shows the take held by a layer: lengthText (already formatted) and its waveform. A null
    // layer changes nothing. Runs on the audio thread: no allocation.
    void ShowTake(const sovel::StereoLoop* layer, const char* lengthText) noexcept;
    // Empties the take's length and waveform.
    void ClearTake() noexcept;
    // A replace take has no blend and no length mode of its own.
    void GreyReplaceControls(bool greyed);
    void SetTrackLetter(const char* letter);

    ITextControl* TakeLength() const { return mTakeLength; }
    ITextControl* TrackLetter() const { return mTrackLetter; }
    WaveformDisplay* TakeWaveform() const { return mTakeWaveform; }
    IControl* Blend() const { return mBlend; }
    IControl* LengthMode() const { return mLengthMode; }

  private:
    ITextControl* mTakeLength = nullptr;
    ITextControl* mTrackLetter = nullptr;
    WaveformDisplay* mTakeWaveform = nullptr;
    IControl* mBlend = nullptr;
    IControl* mLengthMode = nullptr;
};
