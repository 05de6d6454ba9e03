/*
 * Tests TextEntrySession, the state machine behind a typed-value field. Key strokes edit its
 * TextEntryField and can set it to Commit or Cancel. Tick says whether to draw the field, refresh
 * its value or wait, and the answer depends on focus and on whether the field belongs to a text
 * control. Presses inside or outside the field commit, cancel or are swallowed. Two static helpers
 * are also tested: Placement, which puts the field beside a control within the editor, and
 * TypedValue, which turns typed text into a parameter value.
 */
#include "gui/TextEntrySession.h"
#include "plugin/IParameter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using State = TextEntrySession::State;
using Tick = TextEntrySession::TickAction;

// One key: an editing key, or the text a key types (with EditKey::Other).
struct Stroke
{
    // For EditKey::Other, chars holds the typed text. For editing keys it stays "", so a length of
    // 0 is passed.
    EditKey key;
    const char* chars = "";
};

// One row of the key table: the starting text, the strokes, then the text, caret, selection and
// state expected afterwards.
struct KeyCase
{
    const char* name;
    const char* initial;
    std::vector<Stroke> strokes;
    const char* text;
    size_t caret;
    bool allSelected;
    State state;
};

// Each KeyCase row becomes its own test, named after its name field by the lambda at the end of
// the instantiation.
class TextEntryKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(TextEntryKeys, EditTheFieldAndDecideCommitOrCancel)
{
    const KeyCase& c = GetParam();
    // The second argument false marks a value control. The timer test shows that true makes a text
    // control whose text is not refreshed.
    TextEntrySession session(c.initial, false);
    for (const Stroke& stroke : c.strokes)
    {
        // The length comes from strlen, so "" passes 0 and ".5" types two characters in one call.
        session.Key(stroke.key, stroke.chars, static_cast<int>(std::strlen(stroke.chars)));
    }
    EXPECT_EQ(session.Field().Text(), c.text);
    EXPECT_EQ(session.Field().Caret(), c.caret);
    EXPECT_EQ(session.Field().AllSelected(), c.allSelected);
    EXPECT_EQ(session.GetState(), c.state);
}

const EditKey kType = EditKey::Other;

// Worked rows. In "5.0" all the text starts selected, so "2" replaces it and ".5" appends, giving
// "2.5" with the caret at 3. Left drops the selection and puts the caret at 0, so Backspace
// deletes nothing, Right moves to 1 and "-" gives "5-.0". On "abcd", Home then Delete gives "bcd",
// and End then Backspace gives "bc". Up, Down, tab and DEL change nothing and keep the selection.
// Typing after Return leaves Commit pending.
INSTANTIATE_TEST_SUITE_P(
    Session, TextEntryKeys,
    ::testing::Values(
        KeyCase{"TypingReplacesTheValueAndReturnCommits",
                "5.0",
                {{kType, "2"}, {kType, ".5"}, {EditKey::Return}},
                "2.5",
                3,
                false,
                State::Commit},
        KeyCase{"EscapeCancelsWhateverWasTyped",
                "5.0",
                {{kType, "9"}, {EditKey::Escape}},
                "9",
                1,
                false,
                State::Cancel},
        KeyCase{"BackspaceClearsTheSelection",
                "5.0",
                {{EditKey::Backspace}},
                "",
                0,
                false,
                State::Idle},
        KeyCase{"LeftDropsTheSelectionAtTheStart",
                "5.0",
                {{EditKey::Left}, {EditKey::Backspace}, {EditKey::Right}, {kType, "-"}},
                "5-.0",
                2,
                false,
                State::Idle},
        KeyCase{"HomeDeleteEndBackspace",
                "abcd",
                {{EditKey::Home}, {EditKey::Delete}, {EditKey::End}, {EditKey::Backspace}},
                "bc",
                2,
                false,
                State::Idle},
        KeyCase{"KeysThatTypeNothingChangeNothing",
                "7",
                {{EditKey::Up}, {EditKey::Down}, {kType, "\t\x7f"}},
                "7",
                1,
                true,
                State::Idle},
        KeyCase{"CommitStaysPendingWhileTyping",
                "1",
                {{EditKey::Return}, {kType, "2"}},
                "2",
                1,
                false,
                State::Commit}),
    [](const ::testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });

TEST(TextEntrySession, TimerAlternatesDrawingAndShowingTheValueUntilTheFieldHasTheFocus)
{
    TextEntrySession session("5.0", false);
    // A fresh unfocused value session first asks to be drawn, which puts it in Refresh.
    EXPECT_EQ(session.Tick(), Tick::Draw);
    EXPECT_EQ(session.GetState(), State::Refresh);
    EXPECT_EQ(session.Tick(), Tick::ShowValue);
    // ShowValue returns true only when the text differs; new text replaces the old and is selected
    // whole.
    EXPECT_FALSE(session.ShowValue("5.0")) << "the same text needs no redraw";
    EXPECT_TRUE(session.ShowValue("6.0"));
    EXPECT_EQ(session.Field().Text(), "6.0");
    EXPECT_TRUE(session.Field().AllSelected());
    EXPECT_EQ(session.Tick(), Tick::Draw);

    // With the focus, the field stops refreshing and every tick waits, so the user's typing is
    // never overwritten.
    session.FocusGained();
    EXPECT_TRUE(session.EditorWaits());
    EXPECT_EQ(session.Tick(), Tick::Wait);
    EXPECT_EQ(session.Tick(), Tick::Wait);
    session.FocusLost();
    EXPECT_EQ(session.GetState(), State::Idle);
    EXPECT_EQ(session.Tick(), Tick::Draw);

    // A text control's session draws once and then waits in Idle, with no ShowValue step.
    TextEntrySession text("name", true);
    EXPECT_EQ(text.Tick(), Tick::Draw);
    EXPECT_EQ(text.Tick(), Tick::Wait) << "a text control's text is not refreshed";
    EXPECT_EQ(text.GetState(), State::Idle);
}

// Return or Escape leaves a pending Commit or Cancel that survives focus changes. Each later tick
// repeats it until the field is closed.
TEST(TextEntrySession, FocusChangesKeepAPendingCommitOrCancel)
{
    for (const EditKey key : {EditKey::Return, EditKey::Escape})
    {
        TextEntrySession session("1", false);
        session.FocusGained();
        session.Key(key, "", 0);
        session.FocusLost();
        session.FocusGained();
        const Tick expected = key == EditKey::Return ? Tick::Commit : Tick::Cancel;
        EXPECT_EQ(session.Tick(), expected);
        EXPECT_EQ(session.Tick(), expected) << "until the window closes the field";
    }
}

// focused: whether the field has the focus. right: right button. goesOn: whether the press still
// reaches the editor's controls. after: the resulting state.
TEST(TextEntrySession, PressesOutsideTheFieldCommitCancelOrGoNowhere)
{
    struct Case
    {
        bool focused;
        bool right;
        bool goesOn;
        State after;
    };
    const Case cases[] = {
        {false, false, true, State::Commit},
        {false, true, false, State::Cancel},
        {true, false, false, State::Focused}, // the field keeps the focus
        {true, true, false, State::Cancel},
    };
    for (const Case& c : cases)
    {
        TextEntrySession session("1", false);
        if (c.focused)
        {
            session.FocusGained();
        }
        EXPECT_EQ(session.PressInEditor(c.right), c.goesOn) << c.focused << c.right;
        EXPECT_EQ(session.GetState(), c.after) << c.focused << c.right;
    }

    TextEntrySession session("12345", false);
    // The offset is in field pixels. 0 puts the caret before the first character and drops the
    // selection, and kWidth puts it after all five characters.
    session.LeftClickInField(0);
    EXPECT_EQ(session.Field().Caret(), 0u);
    EXPECT_FALSE(session.Field().AllSelected());
    session.LeftClickInField(TextEntryField::kWidth);
    EXPECT_EQ(session.Field().Caret(), 5u);
    EXPECT_EQ(session.GetState(), State::Idle);
    session.RightClickInField();
    EXPECT_EQ(session.GetState(), State::Cancel);
}

// In the first case the field starts 2 and 12 pixels in from the control's corner, with the
// field's fixed size. The third case is pushed left and up to end at the editor's edge. When the
// editor is smaller than the field, the top-left limit wins and the field overhangs to the right.
TEST(TextEntrySession, FieldSitsByTheControlInsideTheEditor)
{
    constexpr int w = TextEntryField::kWidth;
    constexpr int h = TextEntryField::kHeight;
    struct Case
    {
        IRECT control;
        int editorWidth;
        int editorHeight;
        IRECT field;
    };
    const Case cases[] = {
        {IRECT(100, 100, 140, 140), 720, 650, IRECT(102, 112, 102 + w, 112 + h)},
        {IRECT(0, 0, 10, 10), 720, 650, IRECT(0, 0, w, h)},
        {IRECT(700, 640, 720, 650), 720, 650, IRECT(720 - w, 650 - h, 720, 650)},
        {IRECT(0, 0, 10, 10), 30, 10, IRECT(0, 0, w, h)}, // an editor smaller than the field
    };
    for (const Case& c : cases)
    {
        const IRECT got = TextEntrySession::Placement(c.control, c.editorWidth, c.editorHeight);
        EXPECT_EQ(got.mLeft, c.field.mLeft) << c.control.mLeft;
        EXPECT_EQ(got.mTop, c.field.mTop) << c.control.mTop;
        EXPECT_EQ(got.mRight, c.field.mRight) << c.control.mLeft;
        EXPECT_EQ(got.mBottom, c.field.mBottom) << c.control.mTop;
    }
}

// An enumeration needs an exact value text, so " b" fails. A double skips leading spaces and takes
// the leading number, so "2.5 dB" gives 2.5 and "2,5" gives 2. Text that does not start with a
// number, empty text, overflow and "nan" all give 0.0.
TEST(TextEntrySession, TypedTextBecomesAValueTextOrTheLeadingNumber)
{
    IParameter mode;
    mode.DefineEnum("Mode", 0, 3);
    mode.AddValueText(0, "a");
    mode.AddValueText(1, "b");
    mode.AddValueText(2, "c");
    IParameter gain;
    gain.DefineDouble("Gain", 0.0, -60.0, 12.0, 0.1);
    struct Case
    {
        const IParameter* param;
        const char* text;
        double value;
    };
    const Case cases[] = {
        {&mode, "b", 1.0},       {&mode, "c", 2.0},  {&mode, "zz", 0.0},      {&mode, " b", 0.0},
        {&gain, " 2.5 dB", 2.5}, {&gain, "+3", 3.0}, {&gain, "-4.25", -4.25}, {&gain, "2,5", 2.0},
        {&gain, "dB 3", 0.0},    {&gain, "", 0.0},   {&gain, "1e999", 0.0},   {&gain, "nan", 0.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TextEntrySession::TypedValue(*c.param, c.text), c.value) << '"' << c.text << '"';
    }
}
} // namespace
