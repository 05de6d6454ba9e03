// The editor's GUI thread and the plug-in lock: drawing and event handling run with the lock
// free for the audio thread, and what the audio side shows reaches its control at the next idle.
#include "gui/IControl.h"
#include "gui/IGraphics.h"
#include "gui/ITextControl.h"
#include "tests/support/LooperHost.h"
#include "tests/support/ParentWindow.h"
#include "tests/support/PointerEvents.h"
#include "tests/support/XServerTest.h"
#include "ui/LooperEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace
{
// Whether another thread, standing in for the audio thread, gets the plug-in lock right now.
bool LockFreeForAnotherThread(IPlugBase& plug)
{
    bool locked = false;
    std::thread other(
        [&]
        {
            if (plug.Mutex().try_lock())
            {
                locked = true;
                plug.Mutex().unlock();
            }
        });
    other.join();
    return locked;
}

// A control on top of the editor that checks the lock from inside a draw and a mouse press.
class LockProbe : public IControl
{
  public:
    LockProbe(IPlugBase* plug, const IRECT& rect) : IControl(plug, rect) {}

    bool Draw(IGraphics* /*graphics*/) override
    {
        ++mDraws;
        mFreeWhileDrawing = mFreeWhileDrawing && LockFreeForAnotherThread(*mPlug);
        return true;
    }
    void OnMouseDown(int /*x*/, int /*y*/, const IMouseMod& /*mod*/) override
    {
        ++mPresses;
        mFreeWhilePressed = mFreeWhilePressed && LockFreeForAnotherThread(*mPlug);
    }

    int mDraws = 0;
    int mPresses = 0;
    bool mFreeWhileDrawing = true;
    bool mFreeWhilePressed = true;
};

class EditorLock : public XServerTest
{
  protected:
    void Idle() { mEffect->dispatcher(mEffect, effEditIdle, 0, 0, nullptr, 0.0f); }

    ParentWindow mParent;
    StubHost mHost;
    LooperHost mLooper{mHost};
    AEffect* mEffect = mLooper.Effect();
};

TEST_F(EditorLock, NeitherDrawingNorEventsHoldThePlugInLock)
{
    ASSERT_TRUE(mParent.IsOpen());
    ASSERT_NE(0, mEffect->dispatcher(mEffect, effEditOpen, 0, 0, mParent.ForEditOpen(), 0.0f));
    auto& graphics = *static_cast<IGraphics*>(mLooper.Plug().GetGraphics());
    auto* probe = new LockProbe(&mLooper.Plug(), IRECT(700, 630, 710, 640));
    graphics.AttachControl(probe);
    Idle(); // the first idle after opening draws everything

    PointerEvents::Click(mParent.Connection(), mParent.EditorWindow(), 705, 635);
    probe->SetDirty(false);
    Idle();
    EXPECT_GE(probe->mDraws, 2);
    EXPECT_EQ(1, probe->mPresses);
    EXPECT_TRUE(probe->mFreeWhileDrawing);
    EXPECT_TRUE(probe->mFreeWhilePressed);
    mEffect->dispatcher(mEffect, effEditClose, 0, 0, nullptr, 0.0f);
}

TEST_F(EditorLock, WhatTheAudioThreadShowsReachesItsControlsAtTheNextIdle)
{
    ASSERT_TRUE(mParent.IsOpen());
    ASSERT_NE(0, mEffect->dispatcher(mEffect, effEditOpen, 0, 0, mParent.ForEditOpen(), 0.0f));
    Idle();
    LooperEditor& editor = *mLooper.Plug().Panels().Editor();
    const std::string before = editor.Footer().Status()->GetTextForPlug();

    // A take runs on an audio thread of its own: its status, length and meters are published
    // there, from the block processing.
    mEffect->setParameter(mEffect, kRecord, 1.0f);
    std::thread audio([&] { mLooper.Run(48000, 512, [](long long, int) { return 0.5; }); });
    audio.join();
    const std::string status = mLooper.Plug().StatusText();
    ASSERT_NE(before, status);
    EXPECT_EQ(before, editor.Footer().Status()->GetTextForPlug()) << "nothing before the idle";
    EXPECT_STREQ("", editor.Recorder().TakeLength()->GetTextForPlug());

    Idle();
    EXPECT_EQ(status, editor.Footer().Status()->GetTextForPlug());
    EXPECT_STRNE("", editor.Recorder().TakeLength()->GetTextForPlug());
    EXPECT_GT(editor.Mixer().Strip(0).Meter()->GetValue(), 0.0);
    mEffect->dispatcher(mEffect, effEditClose, 0, 0, nullptr, 0.0f);
}
} // namespace
