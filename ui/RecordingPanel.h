// The recorder: the settings of the next take, the record track's letter, and a view of the
// take being recorded (its length and waveform).
#pragma once

#include "ui/GuiPanel.h"

class GuiBuilder;
class ITextControl;
class WaveformDisplay;

class RecordingPanel : public GuiPanel
{
  public:
    explicit RecordingPanel(GuiBuilder& builder);

    // Shows the take: its length (already formatted) and its waveform, one value per column.
    void ShowTake(const char* lengthText, const double* waveform, int columns) noexcept;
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
