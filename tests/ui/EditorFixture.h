// One looper instance, opened by the stub host at 44100 Hz, with access to its editor: the
// panels through the plug-in's display seam and the controls through its graphics surface.
// Nothing here opens a window.
#pragma once

#include "tests/support/LooperHost.h"

#include "gui/IGraphics.h"
#include "gui/ITextControl.h"
#include "ui/LooperEditor.h"

#include <gtest/gtest.h>

#include <string>

class EditorFixture : public ::testing::Test
{
  protected:
    static constexpr double kSampleRate = 44100.0;

    Doravo& Plug() { return mLooper.Plug(); }
    // The editor as its next timer tick shows it: what the plug-in side published is pulled
    // into the controls first, as the window's idle does.
    LooperEditor& Editor()
    {
        Pull();
        return *Plug().Panels().Editor();
    }
    void Pull() { ASSERT_TRUE(Graphics().PullFromPlug()); }
    IGraphics& Graphics() { return *dynamic_cast<IGraphics*>(Plug().GetGraphics()); }
    TrackPanel& PanelOf(int track) { return Editor().Tracks().Panel(track); }
    LayerEditPanel& LayerEditorOf(int track) { return PanelOf(track).LayerEditor(); }

    static std::string Text(const ITextControl* control) { return control->GetTextForPlug(); }

    // A left click (press and release) at the centre of the control, through the surface's
    // mouse entry points as the window delivers them, then the pull that follows in the same
    // idle.
    void Click(const IControl* control)
    {
        const IRECT& r = control->GetRECT();
        ClickAt(r.MidX(), r.MidY());
    }
    void ClickAt(int x, int y)
    {
        Pull(); // the click lands on what the editor shows
        IMouseMod mod;
        mod.mLeft = true;
        Graphics().OnMouseDown(x, y, mod);
        Graphics().OnMouseUp(x, y, mod);
        Pull();
    }

    // A take of `frames` samples of a constant input on the record track, in blocks of 512.
    void RecordTake(int frames)
    {
        mLooper.Set(kRecord, 1.0);
        mLooper.Run(frames, 512, [](long long, int) { return 0.25; });
        mLooper.Set(kRecord, 0.0);
    }

    StubHost mHost;
    LooperHost mLooper{mHost, kSampleRate};
};

// True when the panel and everything in it (controls and child panels) are shown, or, with
// shown false, hidden.
::testing::AssertionResult WhollyShown(const GuiPanel& panel, bool shown);
