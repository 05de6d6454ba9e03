// A test plug-in with a headless editor surface handed to it (the plug-in owns it), plus a
// control that fills its rectangle and remembers what the mouse did to it.
#pragma once

#include "gui/IControl.h"
#include "gui/IGraphics.h"
#include "support/FixtureBitmaps.h"
#include "tests/support/TestPlug.h"

#include <gtest/gtest.h>

#include <string>

class ProbeControl : public IControl
{
  public:
    ProbeControl(IPlugBase* plug, const IRECT& rect, int paramIdx = -1,
                 const IColor& color = IColor(255, 200, 100, 50))
        : IControl(plug, rect, paramIdx), mColor(color)
    {}

    bool Draw(IGraphics* graphics) override
    {
        IRECT rect = mRECT;
        ++mDraws;
        return graphics->FillIRect(mColor, &rect, &mBlend);
    }
    void OnMouseDown(int x, int y, const IMouseMod& mod) override
    {
        mEvents += "down ";
        IControl::OnMouseDown(x, y, mod);
    }
    void OnMouseUp(int, int, const IMouseMod&) override { mEvents += "up "; }
    void OnMouseDrag(int, int, int dx, int dy, const IMouseMod&) override
    {
        mEvents += "drag(" + std::to_string(dx) + "," + std::to_string(dy) + ") ";
    }
    void OnKeyDown(int, int, int key) override { mEvents += "key" + std::to_string(key) + " "; }

    IColor mColor;
    std::string mEvents;
    int mDraws = 0;
};

class GuiFixture : public ::testing::Test
{
  protected:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 80;

    GuiFixture() : mGraphics(new FixtureGraphics(&mPlug, kWidth, kHeight))
    {
        mPlug.SetGraphics(mGraphics);
    }

    template <typename Control> Control* Attach(Control* control)
    {
        mGraphics->AttachControl(control);
        return control;
    }
    // Draws whatever is dirty, as the window's timer does.
    void Redraw()
    {
        IRECT dirty;
        if (mGraphics->IsDirty(dirty))
        {
            mGraphics->Draw(dirty);
        }
    }

    TestPlug mPlug{TestPlugOptions{.mEditorOnly = true}};
    FixtureGraphics* mGraphics;
    IMouseMod mLeft{true, false, false, false, false};
    IMouseMod mRight{false, true, false, false, false};
    IMouseMod mShiftLeft{true, false, true, false, false};
};
