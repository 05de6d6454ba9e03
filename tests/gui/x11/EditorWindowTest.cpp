/*
 * Drives real X11 editor windows on a running X server, using XTest to fake pointer and key input.
 * Each Editor owns a TestPlug and a FixtureGraphics carrying a switch, a knob, an enumeration
 * probe and a probe with no parameter. The editor handles events only inside IdleAt. Pump syncs
 * with the server and idles at an unchanged clock, and Tick first advances the clock by one timer
 * period. Every faked input therefore needs a Pump or Tick before assertions can see its effect.
 */
#include "gui/EditorScale.h"
#include "gui/IKnobControl.h"
#include "gui/ISwitchControl.h"
#include "gui/TextEntryField.h"
#include "support/GuiFixture.h"
#include "tests/support/XServerTest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdint>
#include <memory>
#include <thread>

namespace
{
// Draws nothing, so only the knob's input handling is tested.
class PlainKnob : public IKnobControl
{
  public:
    using IKnobControl::IKnobControl;
    bool Draw(IGraphics* /*graphics*/) override { return true; }
};

// One plug-in with its editor: a switch, a knob and an enumeration control.
struct Editor
{
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 120;
    static inline const IRECT kSwitchRect{10, 10, 40, 40};
    static inline const IRECT kKnobRect{50, 10, 80, 70};
    static inline const IRECT kModeRect{100, 10, 130, 40};
    // This probe has no parameter, so a right click on it opens the editor's own scale menu.
    static inline const IRECT kProbeRect{140, 60, 190, 110};

    // The controls are attached before SetGraphics hands the surface to the plug-in, which then
    // owns it.
    Editor() : graphics(new FixtureGraphics(&plug, kWidth, kHeight))
    {
        const IBitmap strip = graphics->LoadIBitmap(FixtureGraphics::kFixtureBase, "s.png", 2);
        graphics->AttachControl(new ISwitchControl(&plug, kSwitchRect, TestPlug::kSwitch, strip));
        knob = new PlainKnob(&plug, kKnobRect, TestPlug::kGain);
        graphics->AttachControl(knob);
        graphics->AttachControl(new ProbeControl(&plug, kModeRect, TestPlug::kMode));
        probe = new ProbeControl(&plug, kProbeRect, -1, IColor(255, 255, 0, 0));
        graphics->AttachControl(probe);
        plug.SetGraphics(graphics);
    }

    // Returns the parameter's real value: knob 0.61 is gain 6.1 on its 0..10 range.
    double Value(int index) { return plug.GetParam(index)->Value(); }

    TestPlug plug;
    FixtureGraphics* graphics;
    PlainKnob* knob = nullptr;
    ProbeControl* probe = nullptr;
};

class EditorWindowTest : public XServerTest
{
  protected:
    void SetUp() override
    {
        XServerTest::SetUp();
        // Without a server the base skips. mDisplay then stays null, so TearDown closes nothing.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        mDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(mDisplay, nullptr);
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        // Every faked event needs the XTest extension.
        ASSERT_TRUE(XTestQueryExtension(mDisplay, &event, &error, &major, &minor));
        mParent = MakeParent(0);
    }

    void TearDown() override
    {
        if (mDisplay)
        {
            XCloseDisplay(mDisplay);
        }
    }

    // A host window at x on the root window, mapped.
    Window MakeParent(int x, int width = Editor::kWidth, int height = Editor::kHeight)
    {
        const Window window = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), x, 0,
                                                  static_cast<unsigned>(width),
                                                  static_cast<unsigned>(height), 0, 0, 0);
        XMapWindow(mDisplay, window);
        // Syncing makes the host window exist on the server before an editor is parented to it.
        XSync(mDisplay, False);
        return window;
    }

    static void* Id(Window window)
    {
        return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
    }

    // Lets the editors read everything the server has for them, without advancing the timer.
    void Pump(Editor& editor)
    {
        XSync(mDisplay, False);
        // The clock does not move, so input is handled but no timer work falls due.
        editor.graphics->IdleAt(mNowMs);
    }
    // One timer period later.
    void Tick(Editor& editor)
    {
        mNowMs += static_cast<uint64_t>(editor.graphics->TimerPeriodMs());
        Pump(editor);
    }

    // Coordinates are on the root. Every host sits at y 0, and mParent at x 0, so at 100 % its
    // editor coordinates equal root coordinates.
    void MoveTo(int x, int y) { XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), x, y, 0); }
    void Click(int x, int y, unsigned button = Button1)
    {
        MoveTo(x, y);
        XTestFakeButtonEvent(mDisplay, button, True, 0);
        XTestFakeButtonEvent(mDisplay, button, False, 0);
    }
    void Key(KeySym sym)
    {
        const KeyCode code = XKeysymToKeycode(mDisplay, sym);
        XTestFakeKeyEvent(mDisplay, code, True, 0);
        XTestFakeKeyEvent(mDisplay, code, False, 0);
    }
    XWindowAttributes Attributes(Window window)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(mDisplay, window, &attributes);
        return attributes;
    }
    uint32_t ScreenPixel(Window window, int x, int y)
    {
        XImage* image = XGetImage(mDisplay, window, x, y, 1, 1, AllPlanes, ZPixmap);
        // The mask keeps the 24 colour bits and drops any others XGetPixel returns.
        const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFFu);
        XDestroyImage(image);
        return pixel;
    }

    Display* mDisplay = nullptr;
    Window mParent = 0;
    uint64_t mNowMs = 1000000;
};

TEST_F(EditorWindowTest, OpensAsAChildAndRealClicksMoveTheParameters)
{
    Editor editor;
    void* window = editor.graphics->OpenWindow(Id(mParent));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(editor.graphics->WindowIsOpen());
    EXPECT_EQ(IGraphicsX11::OpenWindowCount(), 1);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Reads the editor window's parent to check it is a child of the host window.
    XQueryTree(mDisplay, reinterpret_cast<uintptr_t>(window), &root, &parent, &children, &count);
    XFree(children);
    EXPECT_EQ(parent, mParent);

    Click(15, 15);
    Pump(editor);
    EXPECT_EQ(editor.Value(TestPlug::kSwitch), 1.0);
    Click(30, 30); // far enough from the first click not to make a double click
    Pump(editor);
    EXPECT_EQ(editor.Value(TestPlug::kSwitch), 0.0);

    editor.knob->SetValue(0.5);
    // Button 4 is wheel up; one notch adds 0.01 to the knob's normalized value.
    Click(60, 40, 4); // wheel up: one notch
    Pump(editor);
    EXPECT_NEAR(editor.knob->GetValue(), 0.51, 1e-9);

    MoveTo(60, 40);
    XTestFakeButtonEvent(mDisplay, Button1, True, 0);
    MoveTo(60, 25);
    MoveTo(60, 16); // 24 pixels up over a 60-pixel knob, gearing 4
    XTestFakeButtonEvent(mDisplay, Button1, False, 0);
    Pump(editor);
    // 24 pixels / 60-pixel knob / gearing 4 = 0.1, so 0.51 becomes 0.61.
    EXPECT_NEAR(editor.knob->GetValue(), 0.61, 1e-9);
    EXPECT_NEAR(editor.Value(TestPlug::kGain), 6.1, 1e-9);
    // Equal counts mean every begun gesture was ended.
    EXPECT_EQ(editor.plug.mBegun.size(), editor.plug.mEnded.size());
    EXPECT_EQ(editor.plug.mBegun.back(), TestPlug::kGain);

    editor.graphics->CloseWindow();
    EXPECT_FALSE(editor.graphics->WindowIsOpen());
    EXPECT_EQ(IGraphicsX11::OpenWindowCount(), 0);
}

// The same gestures as above at 150 % and 200 %, at the window pixels the controls show at:
// the same controls answer, drags move by editor pixels, the typed value and the menus work,
// and the editor's menu changes the size of the window and of the host's window around it.
TEST_F(EditorWindowTest, AtEveryScaleClicksDragsTypingAndMenusReachTheSameControls)
{
    for (const int percent : {150, 200})
    {
        SCOPED_TRACE(percent);
        auto px = [percent](int v) { return EditorScale::Scaled(v, percent); };
        Editor editor;
        editor.graphics->SetScale(percent);
        // The host window is sized in window pixels, to fit the scaled editor.
        const Window host = MakeParent(0, px(Editor::kWidth), px(Editor::kHeight));
        const auto window = reinterpret_cast<uintptr_t>(editor.graphics->OpenWindow(Id(host)));
        ASSERT_NE(window, 0u);
        EXPECT_EQ(Attributes(window).width, px(Editor::kWidth));
        EXPECT_EQ(Attributes(window).height, px(Editor::kHeight));

        Click(px(39), px(39)); // the switch's last editor pixel
        Pump(editor);
        EXPECT_EQ(editor.Value(TestPlug::kSwitch), 1.0);
        // Editor x 41 lies between the switch, which ends at 40, and the knob, which starts at 50.
        Click(px(41), px(30)); // just right of it: the knob's gap, nothing
        Pump(editor);
        EXPECT_EQ(editor.Value(TestPlug::kSwitch), 1.0);

        editor.knob->SetValue(0.5);
        MoveTo(px(60), px(40));
        XTestFakeButtonEvent(mDisplay, Button1, True, 0);
        // At 150 % this is 60 → 24, 36 window pixels, which is still 24 editor pixels: 0.5 + 0.1.
        MoveTo(px(60), px(16)); // 24 editor pixels up, as at 100 %
        XTestFakeButtonEvent(mDisplay, Button1, False, 0);
        Pump(editor);
        EXPECT_NEAR(editor.knob->GetValue(), 0.6, 1e-9);

        Click(px(60), px(40), Button3);
        Pump(editor);
        ASSERT_TRUE(editor.graphics->TextEntryOpen());
        for (KeySym key : {XK_2, XK_period, XK_5, XK_Return})
        {
            Key(key);
        }
        // Return only makes the commit pending, so the value changes at the following Tick.
        Pump(editor);
        Tick(editor);
        EXPECT_NEAR(editor.Value(TestPlug::kGain), 2.5, 1e-9);

        Click(px(110), px(20), Button3);
        Pump(editor);
        ASSERT_TRUE(editor.graphics->MenuOpen());
        // The menu offsets are not scaled: the same 1-pixel border and 18-pixel items as at 100 %.
        Click(px(110) + 30, px(20) + 1 + 2 * 18 + 9);
        Pump(editor);
        EXPECT_EQ(editor.Value(TestPlug::kMode), 2.0);

        // The editor's menu, where no control has a parameter: title, then 100, 150, 200 %.
        Click(px(150), px(100), Button3);
        Pump(editor);
        ASSERT_TRUE(editor.graphics->MenuOpen());
        Click(px(150) + 30, px(100) + 1 + 1 * 18 + 9);
        Pump(editor);
        EXPECT_FALSE(editor.graphics->MenuOpen());
        EXPECT_EQ(editor.graphics->Scale(), 100);
        // Choosing a scale reports it to the plug-in exactly once.
        EXPECT_EQ(editor.plug.mScalesChosen, std::vector<int>{100});
        EXPECT_EQ(Attributes(window).width, Editor::kWidth);
        EXPECT_EQ(Attributes(host).width, Editor::kWidth) << "the host's window follows";
        EXPECT_EQ(Attributes(host).height, Editor::kHeight);
        Click(15, 15);
        Pump(editor);
        EXPECT_EQ(editor.Value(TestPlug::kSwitch), 0.0) << "and clicks land at 100 % again";
        editor.graphics->CloseWindow();
        // Destroying the host leaves the next scale's loop a clean screen.
        XDestroyWindow(mDisplay, host);
    }
}

TEST_F(EditorWindowTest, TimerDrawsDirtyControlsIntoTheWindowAtTheFrameRate)
{
    Editor editor;
    // 1000 / 24 ≈ 41.7, kept as 41.
    ASSERT_EQ(editor.graphics->TimerPeriodMs(), 41) << "24 frames per second";
    const Window window = reinterpret_cast<uintptr_t>(editor.graphics->OpenWindow(Id(mParent)));
    ASSERT_NE(window, 0u);
    Tick(editor);
    EXPECT_EQ(ScreenPixel(window, 150, 70), 0xFF0000u);

    editor.probe->mColor = IColor(255, 0, 0, 255);
    // Marks the probe for redraw with its new colour.
    editor.probe->SetDirty(false);
    // The last frame was drawn at the Tick, so 40 ms later the next one is not yet due and 41 ms
    // later it is.
    mNowMs += 40;
    Pump(editor);
    EXPECT_EQ(ScreenPixel(window, 150, 70), 0xFF0000u) << "40 ms: not yet";
    mNowMs += 1;
    Pump(editor);
    EXPECT_EQ(ScreenPixel(window, 150, 70), 0x0000FFu);
}

TEST_F(EditorWindowTest, TypedValueCommitsOnEnterAtTheNextTickAndEscapeCancels)
{
    Editor editor;
    ASSERT_NE(editor.graphics->OpenWindow(Id(mParent)), nullptr);
    Click(60, 40, Button3);
    Pump(editor);
    ASSERT_TRUE(editor.graphics->TextEntryOpen());
    // The field opens with the gain's current value selected.
    EXPECT_EQ(editor.graphics->Entry()->Text(), "5.0") << "the current value";
    EXPECT_EQ(editor.graphics->EntryState(), TextEntrySession::State::Focused);
    editor.graphics->PromptForParameter(editor.knob, editor.plug.GetParam(TestPlug::kMode));
    EXPECT_FALSE(editor.graphics->MenuOpen()) << "a second prompt does nothing";

    // This click is on the switch, so an unchanged switch shows the click was swallowed.
    Click(15, 15); // while the field has the focus, clicks in the editor go nowhere
    for (KeySym key : {XK_2, XK_period, XK_5})
    {
        Key(key);
    }
    Pump(editor);
    EXPECT_EQ(editor.Value(TestPlug::kSwitch), 0.0);
    EXPECT_EQ(editor.graphics->Entry()->Text(), "2.5");
    Key(XK_Return);
    Pump(editor);
    EXPECT_EQ(editor.graphics->EntryState(), TextEntrySession::State::Commit);
    // The commit is pending until the timer fires.
    EXPECT_NEAR(editor.Value(TestPlug::kGain), 5.0, 1e-9) << "only at the tick";
    Tick(editor);
    EXPECT_FALSE(editor.graphics->TextEntryOpen());
    EXPECT_NEAR(editor.Value(TestPlug::kGain), 2.5, 1e-9);

    Click(60, 40, Button3);
    Pump(editor);
    Key(XK_9);
    // Escape leaves a pending cancel, which the Tick carries out without touching the value.
    Key(XK_Escape);
    Tick(editor);
    EXPECT_FALSE(editor.graphics->TextEntryOpen());
    EXPECT_NEAR(editor.Value(TestPlug::kGain), 2.5, 1e-9);

    Click(60, 40, Button3);
    Pump(editor);
    Key(XK_7);
    Click(180, 100, Button3); // a right click in the editor cancels too
    Tick(editor);
    EXPECT_FALSE(editor.graphics->TextEntryOpen());
    EXPECT_NEAR(editor.Value(TestPlug::kGain), 2.5, 1e-9);
}

TEST_F(EditorWindowTest, EnumerationMenuChoosesAValueOrGoesAway)
{
    Editor editor;
    ASSERT_NE(editor.graphics->OpenWindow(Id(mParent)), nullptr);
    Click(110, 20, Button3);
    Pump(editor);
    ASSERT_TRUE(editor.graphics->MenuOpen());
    // The menu opens at the pointer; items are 18 pixels high below a 1-pixel border.
    Click(110 + 30, 20 + 1 + 2 * 18 + 9);
    Pump(editor);
    EXPECT_FALSE(editor.graphics->MenuOpen());
    // The third item is "c", index 2.
    EXPECT_EQ(editor.Value(TestPlug::kMode), 2.0);
    EXPECT_EQ(editor.plug.mBegun.size(), editor.plug.mEnded.size()) << "gesture closed";

    Click(110, 20, Button3);
    Pump(editor);
    ASSERT_TRUE(editor.graphics->MenuOpen());
    Key(XK_Escape);
    Pump(editor);
    EXPECT_FALSE(editor.graphics->MenuOpen());
    Click(110, 20, Button3);
    Pump(editor);
    // A left click outside the menu closes it without choosing.
    Click(5, 115); // outside the menu
    Pump(editor);
    EXPECT_FALSE(editor.graphics->MenuOpen());
    EXPECT_EQ(editor.Value(TestPlug::kMode), 2.0);
}

TEST_F(EditorWindowTest, TwoEditorsOpenCloseAndReopenIndependently)
{
    Editor first;
    Editor second;
    const Window otherParent = MakeParent(400);
    ASSERT_NE(first.graphics->OpenWindow(Id(mParent)), nullptr);
    ASSERT_NE(second.graphics->OpenWindow(Id(otherParent)), nullptr);
    EXPECT_EQ(IGraphicsX11::OpenWindowCount(), 2);

    // Only the second editor, at root x 400, sits under this point.
    Click(400 + 15, 15);
    Pump(first);
    Pump(second);
    EXPECT_EQ(first.Value(TestPlug::kSwitch), 0.0);
    EXPECT_EQ(second.Value(TestPlug::kSwitch), 1.0);

    first.graphics->CloseWindow();
    EXPECT_EQ(IGraphicsX11::OpenWindowCount(), 1);
    Click(400 + 30, 30);
    Pump(second);
    EXPECT_EQ(second.Value(TestPlug::kSwitch), 0.0) << "the other editor carries on";

    ASSERT_NE(first.graphics->OpenWindow(Id(mParent)), nullptr);
    // Opening while open returns a window and keeps the count at 2, so a second open replaces the
    // window rather than adding one.
    ASSERT_NE(first.graphics->OpenWindow(Id(mParent)), nullptr) << "open while open reopens";
    EXPECT_EQ(IGraphicsX11::OpenWindowCount(), 2);
    Click(15, 15);
    Pump(first);
    EXPECT_EQ(first.Value(TestPlug::kSwitch), 1.0);
    second.graphics->CloseWindow();
    first.graphics->CloseWindow();
    EXPECT_EQ(IGraphicsX11::OpenWindowCount(), 0);
}

TEST_F(EditorWindowTest, ParentThatDoesNotExistGivesNoWindow)
{
    Editor editor;
    const Window gone = MakeParent(0);
    XDestroyWindow(mDisplay, gone);
    XSync(mDisplay, False);
    EXPECT_EQ(editor.graphics->OpenWindow(Id(gone)), nullptr);
    EXPECT_FALSE(editor.graphics->WindowIsOpen());
    EXPECT_EQ(IGraphicsX11::OpenWindowCount(), 0);
    // Idle with no window must do nothing.
    editor.graphics->Idle(); // nothing to do, nothing breaks
}

TEST_F(EditorWindowTest, HostDestroyingItsWindowClosesTheEditor)
{
    Editor editor;
    const Window host = MakeParent(0);
    ASSERT_NE(editor.graphics->OpenWindow(Id(host)), nullptr);
    XDestroyWindow(mDisplay, host);
    // The host's destruction reaches the editor through the event queue, so a Pump is enough to
    // close it.
    Pump(editor);
    EXPECT_FALSE(editor.graphics->WindowIsOpen());
    EXPECT_EQ(IGraphicsX11::OpenWindowCount(), 0);
}
// Values pushed from another thread under the plug-in lock, as the audio thread does, while the
// timer scans and draws: the sanitizer builds see any access that skips the lock.
TEST_F(EditorWindowTest, ValuesFromTheAudioThreadMeetTheTimerUnderThePluginLock)
{
    Editor editor;
    ASSERT_NE(editor.graphics->OpenWindow(Id(mParent)), nullptr);
    constexpr int kPushes = 2000;
    std::thread audio(
        [&editor]
        {
            // i runs 0..kPushes, 2001 pushes, each taking the plug-in lock while it sets the gain
            // and dirties the probe.
            for (int i = 0; i <= kPushes; ++i)
            {
                IPlugBase::Lock lock(editor.plug.Mutex());
                editor.graphics->SetParameterFromPlug(TestPlug::kGain, i % 11, false);
                editor.probe->mColor = IColor(255, 0, i % 2 ? 255 : 0, 0);
                editor.probe->SetDirty(false);
            }
        });
    // These ticks run at the same time as the pushes, so scanning and drawing meet the other
    // thread's writes.
    for (int tick = 0; tick < 200; ++tick)
    {
        Tick(editor);
    }
    audio.join();
    Tick(editor);
    // The last push is 2000 % 11 = 9, which the knob shows as 9/10 = 0.9.
    EXPECT_NEAR(editor.knob->GetValue(), (kPushes % 11) / 10.0, 1e-12);
    // The Tick after join draws the final dirty probe, so nothing is left dirty.
    EXPECT_FALSE(editor.probe->IsDirty());
}
} // namespace
