// MIDI learn through the looper's own editor window: right-click menus, the learn itself with MIDI
// through effProcessEvents, cancel and timeout, and the map file before and after. Each test has
// a configuration folder of its own; the "module folder" is this test program's folder.
#include "commands/ModuleFolder.h"
#include "core/MidiMapFile.h"
#include "gui/IGraphicsX11.h"
#include "gui/PopupMenuView.h"
#include "tests/support/LooperHost.h"
#include "tests/support/ParentWindow.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XServerTest.h"
#include "ui/LooperEditor.h"
#include "ui/ParamControlsList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{
// Channel-1 status bytes for control change and note-on; a test ORs in the channel minus one, so
// kCc | 2 is a controller on channel 3.
constexpr uint8_t kCc = 0xB0;
constexpr uint8_t kNoteOn = 0x90;

// An unreadable or absent file yields the text "<missing>", so a test can assert that nothing was
// written by comparing strings, and KeepFuzzSeeds uses the same value to skip a map that was never
// written.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string("<missing>");
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The file is truncated and written in binary, so CRLF line ends reach the looper unchanged;
    // write errors are not reported.
    std::ofstream(path, std::ios::binary) << text;
}

// Each test gets its own temporary folder, configuration home and looper, while one parent window
// is shared by the whole suite.
class MidiLearnEditor : public XServerTest
{
  protected:
    // One host window for the whole suite: the server never loses its last client between
    // tests, which would make it reset and refuse the next connection for a moment.
    static void SetUpTestSuite()
    {
        // The base suite's X setup runs first so that the parent window has a server to open on.
        XServerTest::SetUpTestSuite();
        sParent = new ParentWindow();
    }
    static void TearDownTestSuite()
    {
        // The window is destroyed before the base teardown, in the reverse order of setup.
        delete sParent;
        sParent = nullptr;
        XServerTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        XServerTest::SetUp();
        // When the base setup skipped the test, for example with no X server, or failed fatally,
        // nothing here runs.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        ASSERT_FALSE(mTemp.empty());
        // XDG_CONFIG_HOME points into this test's folder, so any user map the learn writes stays
        // apart from other tests and from the real home.
        SetConfigHome(mTemp + "/config");
        // The module map lives beside this test program, so it is shared by every test; TearDown
        // removes it when a test has written it.
        mModuleMap = ModuleFolder::PathOf(MidiMapFile::kFileName);
        ASSERT_FALSE(mModuleMap.empty());
    }

    void TearDown() override
    {
        // Seeds are saved while the looper still exists, because both the map and the binding
        // bytes are read from it.
        KeepFuzzSeeds();
        if (mEffect != nullptr)
        {
            // The editor is closed through the effect before the looper is destroyed, so it never
            // outlives the looper it belongs to.
            mEffect->dispatcher(mEffect, effEditClose, 0, 0, nullptr, 0.0f);
        }
        mLooper.reset();
        if (mWroteModuleMap)
        {
            // Write permission comes back first, since a test may have made the file read-only. It
            // is then removed so that later tests do not read it as the map beside the module.
            chmod(mModuleMap.c_str(), 0644);
            unlink(mModuleMap.c_str());
        }
    }

    // With SOVEL_SEED_DIR set (to fuzz/corpus), what the learn wrote becomes seeds of the map
    // file and state bytes fuzzers.
    void KeepFuzzSeeds()
    {
        const char* seeds = std::getenv("SOVEL_SEED_DIR");
        if (seeds == nullptr || mLooper == nullptr)
        {
            return;
        }
        // The file names come from the current test's name, so seeds from different tests do not
        // overwrite each other.
        const std::string name = std::string("learned-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string map = ReadFile(mUserMap);
        if (map != "<missing>")
        {
            WriteFile(std::string(seeds) + "/midi_map/" + name + ".ini", map);
        }
        // The binding bytes are always saved, even when no map file was written.
        const std::vector<uint8_t> bytes = Plug().SaveMidiBindings();
        WriteFile(std::string(seeds) + "/midi_bindings/" + name + ".bin",
                  std::string(bytes.begin(), bytes.end()));
    }

    void SetConfigHome(const std::string& folder)
    {
        // The last argument overwrites any earlier value; mUserMap follows as the sovel subfolder
        // of that home plus the map file's name.
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        mUserMap = folder + "/sovel/" + MidiMapFile::kFileName;
    }
    void WriteUserMap(const std::string& text)
    {
        // Errors are ignored, so calling this when the folders already exist still reaches the
        // write.
        mkdir((mTemp + "/config").c_str(), 0755);
        mkdir((mTemp + "/config/sovel").c_str(), 0755);
        WriteFile(mUserMap, text);
    }

    // A looper (reading the map files as they are now) with its editor open in the parent.
    void Open()
    {
        ASSERT_TRUE(sParent != nullptr && sParent->IsOpen());
        mLooper = std::make_unique<LooperHost>(mHost);
        mEffect = mLooper->Effect();
        // effEditOpen must return nonzero, and the parent window supplies the handle it needs.
        ASSERT_NE(0, mEffect->dispatcher(mEffect, effEditOpen, 0, 0, sParent->ForEditOpen(), 0));
        // The X11 graphics type is needed for IdleAt and for inspecting menus and text entry; a
        // null result means the editor runs on some other backend.
        mGraphics = dynamic_cast<IGraphicsX11*>(Plug().GetGraphics());
        ASSERT_NE(mGraphics, nullptr);
        Pump();
    }

    Doravo& Plug() { return mLooper->Plug(); }
    Display* X() { return sParent->Connection(); }

    void Pump()
    {
        // XSync makes the server handle the faked input before the editor's idle call reads its
        // events at the test's own clock value, so timers do not depend on wall time.
        XSync(X(), False);
        mGraphics->IdleAt(mNowMs);
    }
    void Tick(uint64_t ms = 41)
    {
        // The default step of 41 ms matches the timer period that the timeout test uses.
        mNowMs += ms;
        Pump();
    }

    // The middle of the first editor control of the parameter.
    void ControlCentre(int param, int& x, int& y)
    {
        // Find gives null for a parameter without editor controls; only the first control's
        // rectangle is used.
        const ParamControls* controls = Plug().Panels().Editor()->Builder().Registry().Find(param);
        ASSERT_NE(controls, nullptr);
        const IRECT& r = controls->Controls().front()->GetRECT();
        x = r.MidX();
        y = r.MidY();
    }
    void Click(int x, int y, unsigned button)
    {
        XTestFakeMotionEvent(X(), DefaultScreen(X()), x, y, 0);
        XTestFakeButtonEvent(X(), button, True, 0);
        XTestFakeButtonEvent(X(), button, False, 0);
        Pump();
    }
    void ClickParam(int param, unsigned button)
    {
        int x = 0;
        int y = 0;
        ControlCentre(param, x, y);
        Click(x, y, button);
    }
    void Key(KeySym sym)
    {
        // Keysyms are mapped to the server's own keycodes, because XTest fakes keys by code.
        const KeyCode code = XKeysymToKeycode(X(), sym);
        XTestFakeKeyEvent(X(), code, True, 0);
        XTestFakeKeyEvent(X(), code, False, 0);
        Pump();
    }

    // The texts of the open menu, in order.
    std::vector<std::string> MenuTexts()
    {
        std::vector<std::string> texts;
        const PopupMenuView* menu = mGraphics->Menu();
        for (int i = 0; menu != nullptr && i < menu->NItems(); ++i)
        {
            // Separators are listed as "-", so a whole menu can be compared as one vector.
            texts.push_back(menu->Item(i).mSeparator ? "-" : menu->Item(i).mText);
        }
        return texts;
    }
    bool MenuHas(const std::string& text)
    {
        const auto texts = MenuTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Chooses the item with the keyboard: down to it, then Return.
    void Choose(const std::string& text)
    {
        // Only items whose centre hit-tests back to themselves are counted, and each one up to and
        // including the target costs one Down. So if "Fwd" and "Rev" are the first two choosable
        // items, choosing "Rev" presses Down twice and then Return.
        const PopupMenuView* menu = mGraphics->Menu();
        ASSERT_NE(menu, nullptr) << "no menu for " << text;
        int steps = 0;
        for (int i = 0; i < menu->NItems(); ++i)
        {
            const IRECT& r = menu->ItemRect(i);
            if (menu->ItemAt(r.MidX(), r.MidY()) != i)
            {
                continue;
            }
            ++steps;
            if (menu->Item(i).mText == text)
            {
                for (int s = 0; s < steps; ++s)
                {
                    Key(XK_Down);
                }
                Key(XK_Return);
                return;
            }
        }
        // Reached only when no choosable item has that text.
        FAIL() << "no choosable item " << text;
    }
    // Right-click on the parameter's control and choose an item of its menu.
    void FromMenuOf(int param, const std::string& item)
    {
        ClickParam(param, Button3);
        Choose(item);
    }

    // The message goes to the looper through LooperHost as effProcessEvents does; a Tick
    // afterwards lets the editor show the learn's result.
    void Midi(uint8_t status, uint8_t data1, uint8_t data2) { mLooper->Midi(status, data1, data2); }

    std::string StatusNow() { return Plug().StatusText(); }
    double Value(int param) { return Plug().GetParam(param)->Value(); }

    TempFolder mFolder{"sovel-learn"};
    // mFolder is declared first, so it exists when mTemp takes its path; reordering these members
    // would read an unbuilt folder.
    const std::string mTemp = mFolder.Path();
    ScopedEnv mConfigHome{"XDG_CONFIG_HOME"};
    std::string mUserMap;
    std::string mModuleMap;
    bool mWroteModuleMap = false;
    static inline ParentWindow* sParent = nullptr;
    StubHost mHost;
    std::unique_ptr<LooperHost> mLooper;
    AEffect* mEffect = nullptr;
    IGraphicsX11* mGraphics = nullptr;
    uint64_t mNowMs = 1000000;
};

TEST_F(MidiLearnEditor, LearnsAControllerOnItsChannelActsAtOnceAndWritesTheUserFile)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ClickParam(kDry, Button3);
    EXPECT_TRUE(MenuHas("Enter Value...")) << "the typed value stays one item away";
    EXPECT_TRUE(MenuHas("MIDI: not bound"));
    EXPECT_FALSE(MenuHas("Forget MIDI"));
    Choose("MIDI Learn");
    EXPECT_EQ(StatusNow(), "MIDI Learn: Dry");
    const double dryBefore = Value(kDry);

    // Value 10 is sent to show that the learning message only creates the binding and does not set
    // the parameter.
    Midi(kCc | 2, 20, 10); // channel 3
    Tick();
    EXPECT_EQ(StatusNow(), "Dry = CC 20 ch 3");
    EXPECT_EQ(Plug().ControllerBinding(20).parameter, kDry);
    // Channels form a bit mask with bit n for channel n + 1, so channel 3 is bit 2.
    EXPECT_EQ(Plug().ControllerBinding(20).channels, 1u << 2);
    EXPECT_EQ(Value(kDry), dryBefore) << "the learning message itself only binds";
    EXPECT_EQ(ReadFile(mUserMap), "Dry cc20:3\n");

    Midi(kCc | 2, 20, 127);
    EXPECT_EQ(Value(kDry), 1.0) << "bound at once";
    // With the binding limited to channel 3, a full controller value of 127 on channel 1 leaves
    // Dry where it was.
    Midi(kCc | 0, 20, 0);
    EXPECT_EQ(Value(kDry), 1.0) << "other channels stay unbound";

    ClickParam(kDry, Button3);
    EXPECT_TRUE(MenuHas("MIDI: CC 20 ch 3"));
    EXPECT_TRUE(MenuHas("Forget MIDI"));
    Key(XK_Escape);
    EXPECT_FALSE(mGraphics->MenuOpen());
}

TEST_F(MidiLearnEditor, AnyChannelNoteOnAnEditorOnlySwitchIgnoringReleases)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    FromMenuOf(kLayersView, "MIDI Learn (Any Channel)");
    // A note-on with velocity 0 counts as a release and is skipped, so the learn is still waiting
    // afterwards.
    Midi(kNoteOn | 9, 60, 0); // a release, as some keyboards send it
    Tick();
    EXPECT_EQ(StatusNow(), "MIDI Learn: LyrsView");
    Midi(kNoteOn | 9, 60, 90);
    Tick();
    EXPECT_EQ(StatusNow(), "LyrsView = Note C3 any channel");
    // A note line without a channel suffix binds on any channel, which is why a note on channel 5
    // below still toggles the view.
    EXPECT_EQ(ReadFile(mUserMap), "LyrsView k60\n");
    Midi(kNoteOn | 4, 60, 90);
    EXPECT_TRUE(Plug().LayersViewVisible());
}

TEST_F(MidiLearnEditor, ForgetAndMoveKeepTheUsersOtherLinesAndComments)
{
    // The map mixes CRLF line ends, a comment, a blank line and an unknown name, all of which must
    // survive rewrites untouched.
    WriteUserMap("; my pedals\r\n"
                 "Record cc64 ; sustain\r\n"
                 "Bogus cc5\r\n"
                 "\r\n"
                 "Undo k36\r\n"
                 "Redo cc21:2 ; second\r\n");
    ASSERT_NO_FATAL_FAILURE(Open());
    ClickParam(kRecord, Button3);
    EXPECT_TRUE(MenuHas("MIDI: CC 64 any channel"));
    Choose("Forget MIDI");
    EXPECT_EQ(StatusNow(), "Record: MIDI forgotten");
    EXPECT_FALSE(Plug().ControllerBinding(64).IsBound());
    EXPECT_EQ(ReadFile(mUserMap), "; my pedals\r\n"
                                  "Bogus cc5\r\n"
                                  "\r\n"
                                  "Undo k36\r\n"
                                  "Redo cc21:2 ; second\r\n");

    FromMenuOf(kUndo, "MIDI Learn");
    // Controller 21 on channel 2 is already bound to Redo, so learning it for Undo moves the
    // binding and rewrites that line in place, keeping its comment.
    Midi(kCc | 1, 21, 127);
    Tick();
    EXPECT_EQ(StatusNow(), "Undo = CC 21 ch 2 (moved from Redo)");
    EXPECT_EQ(Plug().ControllerBinding(21).parameter, kUndo);
    // The move does not drop Undo's older binding to note 36.
    EXPECT_EQ(Plug().NoteBinding(36).parameter, kUndo) << "a parameter may keep several";
    EXPECT_EQ(ReadFile(mUserMap), "; my pedals\r\n"
                                  "Bogus cc5\r\n"
                                  "\r\n"
                                  "Undo k36\r\n"
                                  "Undo cc21:2 ; second\r\n");
}

TEST_F(MidiLearnEditor, EscapeOrAClickCancelsAndTheClickActsOnNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    FromMenuOf(kRecord, "MIDI Learn");
    Key(XK_Escape);
    EXPECT_EQ(StatusNow(), "MIDI Learn cancelled");
    Midi(kCc, 64, 127);
    Tick();
    EXPECT_FALSE(Plug().ControllerBinding(64).IsBound());

    FromMenuOf(kRecord, "MIDI Learn");
    ClickParam(kRecord, Button1);
    EXPECT_EQ(StatusNow(), "MIDI Learn cancelled");
    // The left click that cancels the learn is used up by the cancel, so Record stays at 0.
    EXPECT_EQ(Value(kRecord), 0.0) << "the cancelling click does not record";
    ClickParam(kRecord, Button3);
    EXPECT_TRUE(mGraphics->MenuOpen()) << "the next click works again";
    Key(XK_Escape);
    Midi(kCc, 64, 127);
    Tick();
    EXPECT_FALSE(Plug().ControllerBinding(64).IsBound());
    // No learn finished, so no user map was created.
    EXPECT_EQ(ReadFile(mUserMap), "<missing>");
}

TEST_F(MidiLearnEditor, TenSecondsWithoutMidiEndTheLearn)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    FromMenuOf(kUndo, "MIDI Learn");
    // The first tick starts the learn's clock; one timer period short of the timeout it is still
    // learning, and one more period ends it.
    Tick(); // the learn's clock starts at the first tick
    constexpr uint64_t kTimerPeriodMs = 41;
    Tick(MidiLearn::kTimeoutMs - kTimerPeriodMs);
    EXPECT_EQ(Plug().Learn().LearningParameter(), kUndo);
    Tick(kTimerPeriodMs);
    EXPECT_EQ(StatusNow(), "MIDI Learn timed out");
    // -1 means no parameter is being learned.
    EXPECT_EQ(Plug().Learn().LearningParameter(), -1);
    Midi(kCc, 30, 127);
    Tick();
    // After the timeout a controller message binds nothing.
    EXPECT_FALSE(Plug().ControllerBinding(30).IsBound());
}

TEST_F(MidiLearnEditor, EnumerationMenuKeepsItsValuesAndTypedValueStillOpens)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ClickParam(kRecDir, Button3);
    const auto texts = MenuTexts();
    // The menu of a choice parameter lists its values first and then a separator, before the MIDI
    // and typed-value items.
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Fwd");
    EXPECT_EQ(texts[2], "Fwd <> Rev");
    EXPECT_EQ(texts[3], "-");
    Choose("Rev");
    // Choosing "Rev" sets the choice's index, 1.
    EXPECT_EQ(Value(kRecDir), 1.0);

    FromMenuOf(kDry, "Enter Value...");
    EXPECT_TRUE(mGraphics->TextEntryOpen());
}

TEST_F(MidiLearnEditor, ReadOnlyModuleCopyStartsTheUsersCopy)
{
    const std::string shipped = "; shipped with the plug-in\nUndo k36\n";
    WriteFile(mModuleMap, shipped);
    mWroteModuleMap = true;
    // The shipped map is made read-only, so the learn has to start a user copy from its lines and
    // leave it unchanged.
    chmod(mModuleMap.c_str(), 0444);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Plug().NoteBinding(36).parameter, kUndo) << "read beside the module";
    FromMenuOf(kDry, "MIDI Learn");
    Midi(kCc, 7, 1);
    Tick();
    EXPECT_EQ(StatusNow(), "Dry = CC 7 ch 1");
    // The user copy is the shipped text with the new binding appended.
    EXPECT_EQ(ReadFile(mUserMap), shipped + "Dry cc7:1\n");
    EXPECT_EQ(ReadFile(mModuleMap), shipped);
}

TEST_F(MidiLearnEditor, NothingWritableKeepsTheBindingForTheSession)
{
    // A configuration folder below a plain file cannot be made, not even by root.
    WriteFile(mTemp + "/plain", "");
    // Folders cannot be created below a plain file, so the map cannot be saved.
    SetConfigHome(mTemp + "/plain/config");
    ASSERT_NO_FATAL_FAILURE(Open());
    FromMenuOf(kDry, "MIDI Learn");
    Midi(kCc, 7, 1);
    Tick();
    EXPECT_EQ(StatusNow(), "Dry = CC 7 ch 1 - not saved");
    // The binding still works for this session even though it was not saved.
    Midi(kCc, 7, 127);
    EXPECT_EQ(Value(kDry), 1.0);
}

TEST_F(MidiLearnEditor, ReloadFromTheBackgroundMenuReadsTheEditedFile)
{
    WriteUserMap("Undo k36\n");
    ASSERT_NO_FATAL_FAILURE(Open());
    // The file is changed after the looper has read it, so only a reload can pick up the new line.
    WriteUserMap("Redo cc21 ; added by hand\n");
    Click(700, 640, Button3); // the background, below the edit buttons
    // The editor's own menu: its sizes, then the MIDI map's reload.
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"Editor size", "100 %", "150 %", "200 %", "-",
                                                     "Reload MIDI Map"}));
    Choose("Reload MIDI Map");
    EXPECT_EQ(StatusNow(), "MIDI map reloaded");
    EXPECT_EQ(Plug().ControllerBinding(21).parameter, kRedo);
    // A reload replaces the bindings rather than adding to them, so note 36 from the old file is
    // unbound.
    EXPECT_FALSE(Plug().NoteBinding(36).IsBound());
}
} // namespace
