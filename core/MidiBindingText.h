// How a binding reads in the editor ("CC 64 ch 1", "Note C3 any channel") and how it is written
// as a line of the map file ("Record cc64:1", "Undo k36"). Notes are numbers in the map file;
// the editor names them with middle C, note 60, as C3 (so note 0 is C-2 and note 127 is G8).
#pragma once

#include "core/MidiMapReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace MidiBindingText
{
// "C3" for 60, "C#-2" for 1.
std::string NoteName(int note);
// "CC 64 ch 1", "Note C3 any channel".
std::string Describe(MidiBindingKind kind, int number, uint32_t channels);
// The map file's line for the binding, without a line end.
std::string MapLine(const char* parameterName, MidiBindingKind kind, int number, uint32_t channels);
} // namespace MidiBindingText
