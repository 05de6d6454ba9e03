// The play track's layer list (newest at the top, at most ten rows) and the focus layer's own
// settings, length, waveform and position.
#pragma once

#include "ui/GuiPanel.h"

class GuiBuilder;
class ITextControl;
class IntegerTextDisplayControl;
class LayerThumbnail;
class WaveformDisplay;

class LayerEditPanel : public GuiPanel
{
  public:
    // The list shows at most this many layers at once. LooperEditor asserts that
    // LayerEditorShown::kRows equals this, so its row arrays line up with the panel's.
    static constexpr int kRows = 10;

    // left is the panel's x origin in the editor.
    LayerEditPanel(GuiBuilder& builder, int left);

    // row must be 0 to kRows - 1 and is not checked. Row 0 is the bottom row on screen.
    LayerThumbnail* Thumbnail(int row) const { return mThumbnails[row]; }
    IntegerTextDisplayControl* Number(int row) const { return mNumbers[row]; }
    // The "N/N" text beside the right arrow, which LooperEditor fills with the focus-of-count
    // text.
    ITextControl* FocusText() const { return mFocusText; }
    ITextControl* FocusNumber() const { return mFocusNumber; }
    ITextControl* ActiveCount() const { return mActiveCount; }
    ITextControl* RedoCount() const { return mRedoCount; }
    ITextControl* LayerLength() const { return mLayerLength; }
    WaveformDisplay* Waveform() const { return mWaveform; }
    IControl* Progress() const { return mProgress; }
    // These knobs and the switch are bound to the layer parameters and follow them through
    // UpdateFromParams.
    IControl* Rate() const { return mRate; }
    IControl* Direction() const { return mDirection; }
    IControl* Level() const { return mLevel; }
    IControl* Pan() const { return mPan; }
    IControl* Feedback() const { return mFeedback; }
    IControl* Blend() const { return mBlend; }
    IControl* Phase() const { return mPhase; }

  private:
    // The constructor sets every entry; the null initialisers cover only the time before that.
    LayerThumbnail* mThumbnails[kRows] = {};
    IntegerTextDisplayControl* mNumbers[kRows] = {};
    ITextControl* mFocusText = nullptr;
    ITextControl* mFocusNumber = nullptr;
    ITextControl* mActiveCount = nullptr;
    ITextControl* mRedoCount = nullptr;
    ITextControl* mLayerLength = nullptr;
    WaveformDisplay* mWaveform = nullptr;
    // The focus layer's play-position bitmap, driven by value rather than by a parameter.
    IControl* mProgress = nullptr;
    IControl* mRate = nullptr;
    IControl* mDirection = nullptr;
    IControl* mLevel = nullptr;
    IControl* mPan = nullptr;
    IControl* mFeedback = nullptr;
    IControl* mBlend = nullptr;
    IControl* mPhase = nullptr;
};
