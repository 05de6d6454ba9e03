// The Doravo's MIDI input: controllers and notes bound by the MIDI map drive parameters as if the
// user operated them; every other message goes back to the host unchanged.
#include "core/Doravo.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kNoteOff = 8;
constexpr int kNoteOn = 9;
constexpr int kControlChange = 11;
constexpr double kDataScale = 1.0 / 127.0;

// A note bound to one of these flips it on every note-on; other parameters are held.
bool IsToggleParameter(int index)
{
    return index == kRecord || index == kReplace ||
           (index >= kTrackStartFirst && index < kTrackStartFirst + Doravo::kTrackCount) ||
           index == kLayersView || index == kTracksView;
}

bool Accepts(const MidiMapEntry& entry, int channel)
{
    return entry.parameter >= 0 && (entry.channels & (1u << channel)) != 0;
}
} // namespace

void Doravo::ProcessMidiMessage(const IMidiMessage& message) noexcept
{
    const int status = message.mStatus;
    const int kind = status / 16 >= 8 && status / 16 <= 14 ? status / 16 : 0;
    const int channel = status & 0x0F;
    if (kind != kControlChange && kind != kNoteOn && kind != kNoteOff)
    {
        SendMidiMessage(message);
        return;
    }
    // Data bytes above 127 are not MIDI; they must never index the 128-entry maps.
    if (message.mData1 > 127 || message.mData2 > 127)
    {
        return;
    }
    if (kind == kControlChange)
    {
        const MidiMapEntry& entry = mCcMap[message.mData1];
        if (Accepts(entry, channel))
        {
            SetParameterFromMidi(entry.parameter, message.mData2 * kDataScale);
        }
        return;
    }
    const MidiMapEntry& entry = mNoteMap[message.mData1];
    if (!Accepts(entry, channel))
    {
        return;
    }
    const int index = entry.parameter;
    if (kind == kNoteOn)
    {
        double value = 1.0;
        if (IsToggleParameter(index))
        {
            const IParameter* param = GetParam(index);
            value = param != nullptr && param->Value() >= 0.5 ? 0.0 : 1.0;
        }
        SetParameterFromMidi(index, value);
    }
    else if (!IsToggleParameter(index))
    {
        SetParameterFromMidi(index, 0.0);
    }
}

// Behaves like the parameter's editor control taking the value from the user: nothing happens
// when the parameter already holds it, otherwise the change runs through the GUI path (value
// stored, host told, handler run).
void Doravo::SetParameterFromMidi(int index, double normalized)
{
    Lock lock(Mutex());
    IParameter* param = GetParam(index);
    if (param == nullptr || !std::isfinite(normalized))
    {
        return;
    }
    normalized = std::clamp(normalized, 0.0, 1.0);
    if (param->NormalizedValue() != normalized)
    {
        SetParameterFromGUI(index, normalized);
    }
    if (index < kHostParameterCount)
    {
        InformHostOfParameterChange(index, normalized);
    }
}
