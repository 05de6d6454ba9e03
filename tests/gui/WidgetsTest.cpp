/*
 * Tests two small widgets. DoubleClickDetector turns timestamped presses into single or double
 * clicks. TextEntryField edits one line of text with a caret, a whole-text selection and a length
 * limit.
 */
#include "gui/DoubleClickDetector.h"
#include "gui/TextEntryField.h"

#include <gtest/gtest.h>

namespace
{
TEST(DoubleClickDetector, NeedsTheSameButtonSoonAndClose)
{
    struct Press
    {
        int button;
        int x;
        int y;
        uint32_t time;
        bool isDouble;
    };
    // Worked pairs: 400 ms and (2, 3) pixels still count as a double. 401 ms, 5 pixels, another
    // button in between, or a third press after a double all start afresh. The last pair is 0x110
    // = 272 ms apart in unsigned 32-bit arithmetic.
    const Press presses[] = {
        {1, 10, 10, 1000, false}, {1, 12, 13, 1400, true},  // within 400 ms and 4 pixels
        {1, 12, 13, 1500, false},                           // the third press starts afresh
        {1, 12, 13, 1901, false},                           // 401 ms later
        {1, 17, 13, 1950, false},                           // 5 pixels away
        {3, 17, 13, 1960, false}, {1, 17, 13, 1970, false}, // another button in between
        {1, 17, 13, 1980, true},  {1, 0, 0, 0xFFFFFF00u, false},
        {1, 0, 0, 0x10u, true}, // the server clock wrapped
    };
    DoubleClickDetector detector;
    int i = 0;
    for (const Press& p : presses)
    {
        // i names the failing row.
        EXPECT_EQ(detector.Press(p.button, p.x, p.y, p.time), p.isDouble) << "press " << i;
        ++i;
    }
}

TEST(TextEntryField, TypingReplacesTheSelectionThenEditsAtTheCaret)
{
    // New text starts selected whole, so the first typed character replaces all of it.
    TextEntryField field("5.0");
    EXPECT_TRUE(field.AllSelected());
    field.Type('2');
    field.Type('.');
    field.Type('7');
    EXPECT_EQ(field.Text(), "2.7");
    field.Press(EditKey::Left);
    // Left puts the caret between "." and "7", so Backspace removes the ".".
    field.Press(EditKey::Backspace);
    EXPECT_EQ(field.Text(), "27");
    field.Type('\n'); // not printable: ignored
    field.Press(EditKey::Home);
    field.Type('-');
    field.Press(EditKey::End);
    field.Press(EditKey::Delete); // nothing after the caret
    EXPECT_EQ(field.Text(), "-27");
    EXPECT_EQ(field.Caret(), 3u);
    field.Click(0);
    EXPECT_EQ(field.Caret(), 0u);
    // SetText selects everything again, which is why a single Delete empties the field.
    field.SetText("on");
    field.Press(EditKey::Delete);
    EXPECT_EQ(field.Text(), "") << "delete removes the selected text";
    EXPECT_EQ(field.Render().Width(), TextEntryField::kWidth);
}

TEST(TextEntryField, KeepsAtMostItsLimit)
{
    // Longer text is cut to kMaxLength, and typing at the limit adds nothing.
    TextEntryField field(std::string(TextEntryField::kMaxLength + 50, 'x'));
    EXPECT_EQ(field.Text().size(), TextEntryField::kMaxLength);
    field.Press(EditKey::End);
    field.Type('y');
    EXPECT_EQ(field.Text().size(), TextEntryField::kMaxLength);
}
} // namespace
