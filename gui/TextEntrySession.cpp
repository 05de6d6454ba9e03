/*
 * Runs a typed-value edit as a small state machine polled by Tick. Focus changes, keys and clicks
 * only set the state or edit the field. Tick turns the state into one action; while the field is
 * unfocused, Tick alternates Draw with ShowValue (or Wait in text mode) so the field follows the
 * value. Commit and Cancel persist, so Tick repeats them on every call.
 */
#include "gui/TextEntrySession.h"

#include "plugin/IParameter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
// The leading decimal number of a typed text (after spaces), 0 if there is none.
double LeadingNumber(const std::string& text)
{
    // Leading spaces, tabs and one plus sign are skipped, since from_chars rejects a plus;
    // anything after the number is ignored, so " +2.5 dB" gives 2.5.
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
    {
        return 0.0;
    }
    if (text[start] == '+')
    {
        ++start;
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value,
                                        std::chars_format::general);
    // Unparseable text, out-of-range numbers, infinities and NaN all give 0.
    return (result.ec == std::errc() && std::isfinite(value)) ? value : 0.0;
}
} // namespace

TextEntrySession::TextEntrySession(const std::string& initial, bool textMode)
    : mField(initial), mTextMode(textMode)
{}

void TextEntrySession::FocusGained()
{
    // Focus resumes typing only from the passive states; a pending Commit or Cancel is kept.
    if (mState == State::Idle || mState == State::Refresh)
    {
        mState = State::Focused;
    }
}

void TextEntrySession::FocusLost()
{
    if (mState == State::Focused)
    {
        mState = State::Idle;
    }
}

void TextEntrySession::Key(EditKey key, const char* chars, int length)
{
    switch (key)
    {
    case EditKey::Return:
        mState = State::Commit;
        break;
    case EditKey::Escape:
        mState = State::Cancel;
        break;
    case EditKey::Left:
    case EditKey::Right:
    case EditKey::Home:
    case EditKey::End:
    case EditKey::Backspace:
    case EditKey::Delete:
        mField.Press(key);
        break;
    case EditKey::Up:
    case EditKey::Down:
    case EditKey::Other:
        // Up, Down and other keys only type their characters, so Up and Down never move the caret.
        for (int i = 0; chars && i < length; ++i)
        {
            mField.Type(chars[i]);
        }
        break;
    }
}

void TextEntrySession::LeftClickInField(int x)
{
    mField.Click(x);
}

void TextEntrySession::RightClickInField()
{
    mState = State::Cancel;
}

bool TextEntrySession::PressInEditor(bool rightButton)
{
    if (rightButton)
    {
        mState = State::Cancel;
        return false;
    }
    // A left press in the editor is ignored while the field has focus; otherwise it commits and
    // returns true.
    if (mState == State::Focused)
    {
        return false;
    }
    mState = State::Commit;
    return true;
}

TextEntrySession::TickAction TextEntrySession::Tick()
{
    switch (mState)
    {
    case State::Idle:
        // The editor draws at this tick; the next one shows the value it drew.
        mState = State::Refresh;
        return TickAction::Draw;
    case State::Refresh:
        mState = State::Idle;
        // In text mode the typed text is never overwritten with the formatted value.
        return mTextMode ? TickAction::Wait : TickAction::ShowValue;
    case State::Commit:
        return TickAction::Commit;
    case State::Cancel:
        return TickAction::Cancel;
    case State::Focused:
        break;
    }
    return TickAction::Wait;
}

bool TextEntrySession::ShowValue(const std::string& formatted)
{
    // Returns false when the text is already the same; a change reselects the whole text.
    if (mField.Text() == formatted)
    {
        return false;
    }
    mField.SetText(formatted);
    return true;
}

IRECT TextEntrySession::Placement(const IRECT& rect, int editorWidth, int editorHeight)
{
    // The field is offset from the rect's middle and clamped inside the editor; an editor smaller
    // than the field puts it at 0.
    const int left = std::clamp(rect.MidX() - kLeftOfCentre, 0,
                                std::max(editorWidth - TextEntryField::kWidth, 0));
    const int top = std::clamp(rect.MidY() - kAboveCentre, 0,
                               std::max(editorHeight - TextEntryField::kHeight, 0));
    return IRECT(left, top, left + TextEntryField::kWidth, top + TextEntryField::kHeight);
}

double TextEntrySession::TypedValue(const IParameter& param, const std::string& text)
{
    // A parameter without value texts takes the leading number; otherwise the parameter parses the
    // text, and a failure gives 0.
    if (param.ValueTextCount() == 0)
    {
        return LeadingNumber(text);
    }
    double value = 0.0;
    return param.ValueFromText(text.c_str(), value) ? value : 0.0;
}
