// The Doravo's MIDI input: controllers and notes bound by the MIDI map drive parameters as if the
// user operated them; every other message goes back to the host unchanged.
#include "core/Doravo.h"

#include "gui/GuiParameterLink.h"

#include <algorithm>
#include <cmath>

namespace
{
// Message kinds: the high nibble of the status byte.
constexpr int kNoteOff = 8;
constexpr int kNoteOn = 9;
constexpr int kControlChange = 11;
constexpr int kMaxDataByte = 127;
constexpr double kDataScale = 1.0 / 127.0;

int MessageKind(uint8_t status)
{
    const int kind = status / 16;
    return kind >= 8 && kind <= 14 ? kind : 0;
}

// A note bound to one of these flips it on every note-on; other parameters are held while the
// key is down.
bool IsToggleParameter(int index)
{
    return index == kRecord || index == kReplace ||
           (index >= kTrackStartFirst && index < kTrackStartFirst + Doravo::kTrackCount) ||
           index == kLayersView || index == kTracksView;
}
} // namespace

void Doravo::LoadMidiMap(const char* path)
{
    mMidiMap.Load(path, [this](const char* name) { return MidiMap::ParameterNamed(*this, name); });
}

void Doravo::ProcessMidiMessage(const IMidiMessage& message) noexcept
{
    const int kind = MessageKind(message.mStatus);
    if (kind != kControlChange && kind != kNoteOn && kind != kNoteOff)
    {
        SendMidiMessage(message);
        return;
    }
    // Data bytes above 127 are not MIDI: such a message is dropped rather than guessed at.
    if (message.mData1 > kMaxDataByte || message.mData2 > kMaxDataByte)
    {
        return;
    }
    const int channel = message.mStatus & 0x0F;
    if (kind == kControlChange)
    {
        const MidiMapEntry& entry = mMidiMap.Controller(message.mData1);
        if (entry.Accepts(channel))
        {
            SetParameterFromMidi(entry.parameter, message.mData2 * kDataScale);
        }
        return;
    }
    const MidiMapEntry& entry = mMidiMap.Note(message.mData1);
    if (!entry.Accepts(channel))
    {
        return;
    }
    const int index = entry.parameter;
    // The velocity plays no part: a note-on with velocity 0 is a note-on like any other.
    if (kind == kNoteOn)
    {
        double value = 1.0;
        if (IsToggleParameter(index))
        {
            value = GetParam(index)->Value() < 0.5 ? 1.0 : 0.0;
        }
        SetParameterFromMidi(index, value);
    }
    else if (!IsToggleParameter(index))
    {
        SetParameterFromMidi(index, 0.0);
    }
}

// With the editor built, the change goes through the parameter's editor controls, as if the user
// had set one: the parameter is set, the host told and the handler run, unless the controls
// already show the value (from the display seam's published values, so the audio thread touches
// no control), and the controls then follow the parameter. A parameter shown by several controls
// (Record, the layer buttons of every track panel) acts once per message, not once per control.
// A parameter no control shows, and every parameter while there is no editor, is set directly,
// and its handler runs when its value changed.
void Doravo::SetParameterFromMidi(int index, double normalized)
{
    Lock lock(Mutex());
    IParameter* param = GetParam(index);
    if (param == nullptr || !std::isfinite(normalized))
    {
        return;
    }
    normalized = std::clamp(normalized, 0.0, 1.0);
    const bool shown = GetGraphics() != nullptr && mPanels.ShowsParameter(index);
    const double before = param->Value();
    if (shown)
    {
        if (mPanels.ShownValue(index) != normalized)
        {
            SendParameterFromGUI(*this, index, normalized);
            mPanels.RefreshParamControls(index);
        }
    }
    else
    {
        param->SetFromNormalized(normalized);
    }
    if (index < kHostParameterCount)
    {
        InformHostOfParameterChange(index, normalized);
    }
    if (!shown && param->Value() != before)
    {
        ParameterChanged(index);
    }
}
