// The keys the editor's own typed-value field and menus act on, named apart from any window
// system: the window layer translates its key symbols into these.
#pragma once

enum class EditKey
{
    Other, // any key these do not act on (printable characters arrive as text)
    Return,
    Escape,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    Backspace,
    Delete,
};
