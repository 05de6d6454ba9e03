// An instance's MIDI bindings as bytes, for the host's saved state, so that a project brings back
// the bindings it was made with whatever map file the machine has. Parameters are stored by
// name, as in the map file, so the bytes survive changes of parameter order.
//
// Format, little-endian: "SvMB", version byte (1), binding count (16 bits), then per binding:
// kind byte (1 controller, 2 note), number byte (0-127), channel mask (16 bits: one channel's
// bit or 0xFFFF for all), name length byte (1-kMaxNameChars) and the name's bytes.
#pragma once

#include "core/MidiMap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class IPlugBase;

namespace MidiBindingsCodec
{
inline constexpr uint8_t kVersion = 1;
inline constexpr int kMaxNameChars = 32;

std::vector<uint8_t> Save(const MidiMap& map, const IPlugBase& plug);
// Replaces every binding of map with those of the bytes. Bytes that are not such a record (wrong
// tag or version, a truncated or over-long record, a number, mask or name out of range, the same
// controller or note twice) are refused whole and leave map as it was; a name the plug-in does
// not know (a parameter of a later version) only drops that binding.
bool Load(const uint8_t* data, std::size_t size, MidiMap& map, const IPlugBase& plug);
} // namespace MidiBindingsCodec
