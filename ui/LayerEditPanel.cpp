/*
 * Builds the layer list and the focus layer's controls at offsets from the given left edge, and
 * keeps the list and text controls in members for the editor to fill. The list's thumbnails and
 * numbers are added first, then the remaining controls, in the order the panel applies its
 * operations to them.
 */
#include "ui/LayerEditPanel.h"

#include "gui/IControl.h"
#include "gui/ITextControl.h"
#include "ui/BitmapTable.h"
#include "ui/EditorParams.h"
#include "ui/GuiBuilder.h"
#include "ui/IntegerTextDisplayControl.h"
#include "ui/LayerThumbnail.h"
#include "ui/WaveformDisplay.h"

namespace
{
constexpr int kRowPitch = 16;
// Row k sits kRowPitch above row k - 1, so row 0 is at y = 230 and row 9 at 230 - 144 = 86.
constexpr int kBottomRowY = 230;
// The counts and the focus number start left of the list's text column and end before the
// editor background, so "Active Layers: 99" fits on one line.
constexpr int kCountX = 3;
constexpr int kCountWidth = 130;
} // namespace

LayerEditPanel::LayerEditPanel(GuiBuilder& builder, int left)
{
    using namespace BitmapId;
    using namespace EditorParam;
    const int a = left;

    // Thumbnails start 35 px right of the panel's left edge, past the number column that begins at
    // left + 3.
    for (int k = 0; k < kRows; ++k)
    {
        mThumbnails[k] = builder.MakeThumbnail(a + 35, kBottomRowY - kRowPitch * k);
    }
    for (int k = 0; k < kRows; ++k)
    {
        mNumbers[k] = builder.MakeIntegerText(a + 3, kBottomRowY - kRowPitch * k);
    }
    // Up binds kLayerNext and down binds kLayerPrev. The left and right arrows further along
    // repeat the same pair.
    IControl* focusUp = builder.MakeContact(a, 264, kLayerNext, kArrowUp);
    IControl* focusDown = builder.MakeContact(a + 16, 264, kLayerPrev, kArrowDown);
    IControl* background = builder.MakeBitmap(a + 135, 0, kLayerDetailBackground);
    IControl* focusLeft = builder.MakeContact(a + 169, 264, kLayerPrev, kArrowLeft);
    mFocusText = builder.MakeText(a + 183, 260, 60, 20, 5, "N/N");
    IControl* focusRight = builder.MakeContact(a + 243, 264, kLayerNext, kArrowRight);
    mFocusNumber = builder.MakeText(a + 36, 260, 96, 20, 4, "layer #");
    // Both counts share x = left + 3 and width 130, stacked 16 px apart.
    mActiveCount = builder.MakeText(a + kCountX, 286, kCountWidth, 15, 8, "# active");
    mRedoCount = builder.MakeText(a + kCountX, 302, kCountWidth, 15, 8, "# redos");
    mLayerLength = builder.MakeText(a + 145, 224, 60, 20, 4, "sec");
    mRate = builder.MakeKnob(a + 145, 94, kLayerRate, kKnob);
    mDirection = builder.MakeSwitch(a + 207, 102, kLayerDir, kDirection);
    mWaveform = builder.MakeMiniWaveform(a + 207, 224);
    // A bitmap control with no parameter, whose value the editor sets directly in
    // SetFocusLayerPosition.
    mProgress = builder.MakeBitmap(a + 184, 152, kProgress);
    mLevel = builder.MakeKnob(a + 145, 162, kLayerLevel, kKnob);
    mPan = builder.MakeKnob(a + 251, 162, kLayerPan, kKnob);
    mFeedback = builder.MakeKnob(a + 145, 36, kLayerFeedback, kKnob);
    mBlend = builder.MakeKnob(a + 251, 36, kLayerBlend, kKnob);
    mPhase = builder.MakeKnob(a + 199, 36, kLayerPhase, kKnob);
    // Restore and mute work through their parameters and are not kept in members.
    IControl* restore = builder.MakeContact(a + 259, 110, kLayerRestore, kOnOff);
    IControl* mute = builder.MakeSwitch(a + 259, 136, kLayerMute, kOnOff);
    IControl* muteLabel = builder.MakeText(a + 222, 134, 36, 14, 8, "MUTE");

    for (int k = 0; k < kRows; ++k)
    {
        AddControls({mThumbnails[k]});
    }
    for (int k = 0; k < kRows; ++k)
    {
        AddControls({mNumbers[k]});
    }
    AddControls({focusUp,      focusDown,    background, focusLeft,    mFocusText, focusRight,
                 mFocusNumber, mActiveCount, mRedoCount, mLayerLength, mRate,      mDirection,
                 mWaveform,    mProgress,    mLevel,     mPan,         mFeedback,  mBlend,
                 mPhase,       restore,      mute,       muteLabel});
}
