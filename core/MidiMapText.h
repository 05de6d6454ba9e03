// Edits the text of a map file for one controller or note while keeping everything else: other
// bindings, comments, blank lines and lines the reader does not understand stay as they are, in
// their order, with the file's own line ends.
#pragma once

#include "core/MidiMap.h"

#include <string>

namespace MidiMapText
{
// text with the binding of (kind, number) changed. A line binds it when the reader would take it
// as a binding of that controller or note to a parameter the lookup knows (and, with
// onlyParameter >= 0, to that parameter). The first such line becomes newLine, keeping its own
// comment; the later ones go. With no such line newLine is appended. An empty newLine removes
// the binding's lines instead.
std::string WithBinding(const std::string& text, MidiBindingKind kind, int number,
                        const std::string& newLine, int onlyParameter,
                        const MidiMap::ParameterLookup& lookup);
} // namespace MidiMapText
