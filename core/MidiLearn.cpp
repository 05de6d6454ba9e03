/*
 * Drives MIDI learn from a control's popup menu. Start arms a one-message slot and records the
 * parameter; OnTimer polls the slot and either binds the first message taken or ends the learn
 * after kTimeoutMs, counted from the first tick after Start. Bind and Forget change the live
 * bindings first, then rewrite the map file through MidiMapFile::Update and report in the status
 * line, adding " - not saved" when the file could not be written. A non-negative mParameter means
 * a learn is running; Cancel, a mouse press or Escape ends it.
 */
#include "core/MidiLearn.h"

#include "core/Doravo.h"
#include "core/MidiBindingText.h"
#include "core/MidiMapFile.h"
#include "core/MidiMapText.h"
#include "gui/IControl.h"
#include "gui/IPopupMenu.h"

namespace
{
constexpr int kControlChange = 0xB0;
constexpr char kNotSaved[] = " - not saved";

MidiMap::ParameterLookup LookupIn(const Doravo& plug)
{
    // The lookup holds the plug-in by reference and is only used within the call that builds it.
    return [&plug](const char* name) { return MidiMap::ParameterNamed(plug, name); };
}
} // namespace

std::string MidiLearn::ParameterName(int parameter) const
{
    const IParameter* param = mPlug.GetParam(parameter);
    return param != nullptr ? param->Name() : "?";
}

void MidiLearn::ShowStatus(const std::string& text)
{
    // The status text is set while holding the plug-in's mutex.
    IPlugBase::Lock lock(mPlug.Mutex());
    mPlug.ShowStatus(text.c_str());
}

void MidiLearn::Start(int parameter, bool anyChannel)
{
    // A parameter that does not exist or has no name starts no learn.
    if (mPlug.GetParam(parameter) == nullptr || ParameterName(parameter).empty())
    {
        return;
    }
    mParameter = parameter;
    mAnyChannel = anyChannel;
    // The clock is started on the first timer tick, since Start has no time to go by.
    mClockStarted = false;
    mSlot.Arm();
    ShowStatus("MIDI Learn: " + ParameterName(parameter));
}

void MidiLearn::Finish(const std::string& text)
{
    mSlot.Disarm();
    mParameter = -1;
    ShowStatus(text);
}

void MidiLearn::Cancel()
{
    if (mParameter >= 0)
    {
        Finish("MIDI Learn cancelled");
    }
}

void MidiLearn::OnTimer(uint64_t nowMs)
{
    if (mParameter < 0)
    {
        return;
    }
    if (!mClockStarted)
    {
        mClockStarted = true;
        mStartMs = nowMs;
    }
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    if (mSlot.Take(status, data1, data2))
    {
        Bind(status, data1);
    }
    else if (nowMs < mStartMs || nowMs - mStartMs >= kTimeoutMs)
    {
        Finish("MIDI Learn timed out");
    }
}

void MidiLearn::Bind(uint8_t status, uint8_t data1)
{
    const int parameter = mParameter;
    // The slot is disarmed and the learn cleared before anything else, so a later tick cannot bind
    // a second message.
    mSlot.Disarm();
    mParameter = -1;
    // Any status whose high nibble is not control change counts as a note; the channel is the low
    // nibble plus one.
    const MidiBindingKind kind =
        (status & 0xF0) == kControlChange ? MidiBindingKind::Controller : MidiBindingKind::Note;
    const int channel = (status & 0x0F) + 1;
    const uint32_t channels =
        mAnyChannel ? MidiMapEntry::kAllChannels : MidiMapEntry::ChannelMask(channel);
    // The previous binding is read first so the status can say which parameter lost it.
    const MidiMapEntry before = mPlug.MidiBindings().Binding(kind, data1);
    mPlug.SetMidiBinding(kind, data1, {parameter, channels});

    const std::string name = ParameterName(parameter);
    std::string text = name + " = " + MidiBindingText::Describe(kind, data1, channels);
    if (before.IsBound() && before.parameter != parameter)
    {
        text += " (moved from " + ParameterName(before.parameter) + ")";
    }
    ShowStatus(text);
    const std::string line = MidiBindingText::MapLine(name.c_str(), kind, data1, channels);
    const auto lookup = LookupIn(mPlug);
    // When the file cannot be updated, the binding already set stays live and only the status says
    // it was not saved.
    if (!MidiMapFile::Update(
            [&](const std::string& current)
            { return MidiMapText::WithBinding(current, kind, data1, line, -1, lookup); }))
    {
        ShowStatus(text + kNotSaved);
    }
}

void MidiLearn::Forget(int parameter)
{
    struct Key
    {
        MidiBindingKind kind;
        int number;
    };
    // The array can hold every controller and every note, the most that can be bound to one
    // parameter.
    Key keys[2 * MidiMap::kSize];
    int count = 0;
    for (const auto kind : {MidiBindingKind::Controller, MidiBindingKind::Note})
    {
        for (int number = 0; number < MidiMap::kSize; ++number)
        {
            if (mPlug.MidiBindings().Binding(kind, number).parameter == parameter)
            {
                keys[count++] = {kind, number};
                mPlug.SetMidiBinding(kind, number, {});
            }
        }
    }
    if (count == 0)
    {
        return;
    }
    const std::string text = ParameterName(parameter) + ": MIDI forgotten";
    ShowStatus(text);
    const auto lookup = LookupIn(mPlug);
    // Each cleared key is removed from the file text in turn, within one update of the file.
    const bool saved = MidiMapFile::Update(
        [&](std::string current)
        {
            for (int i = 0; i < count; ++i)
            {
                current = MidiMapText::WithBinding(current, keys[i].kind, keys[i].number, "",
                                                   parameter, lookup);
            }
            return current;
        });
    if (!saved)
    {
        ShowStatus(text + kNotSaved);
    }
}

bool MidiLearn::Reload()
{
    Cancel();
    MidiMap fresh;
    // The freshly loaded map replaces the bindings whether or not the file was found.
    const bool found = fresh.Load(MidiMapFile::ReadPath().c_str(), LookupIn(mPlug));
    mPlug.ReplaceMidiBindings(fresh);
    ShowStatus(found ? "MIDI map reloaded" : "No MIDI map file");
    return found;
}

void MidiLearn::AddMenuItems(IControl& control, IPopupMenu& menu)
{
    const int parameter = control.ParamIdx();
    // A separator is added only when the menu already has items above.
    if (menu.NItems() > 0)
    {
        menu.AddSeparator();
    }
    // Learn and Forget items appear only for a control with a named parameter; Reload always
    // appears.
    if (parameter >= 0 && !ParameterName(parameter).empty())
    {
        bool bound = false;
        for (const auto kind : {MidiBindingKind::Controller, MidiBindingKind::Note})
        {
            for (int number = 0; number < MidiMap::kSize; ++number)
            {
                const MidiMapEntry entry = mPlug.MidiBindings().Binding(kind, number);
                if (entry.parameter == parameter)
                {
                    bound = true;
                    const std::string text =
                        "MIDI: " + MidiBindingText::Describe(kind, number, entry.channels);
                    menu.AddTextItem(text.c_str(), -1, IPopupMenu::Item::kDisabled);
                }
            }
        }
        if (!bound)
        {
            menu.AddTextItem("MIDI: not bound", -1, IPopupMenu::Item::kDisabled);
        }
        menu.AddTextItem("MIDI Learn")->SetTag(kLearnTag);
        menu.AddTextItem("MIDI Learn (Any Channel)")->SetTag(kLearnAnyChannelTag);
        if (bound)
        {
            // Forget is offered only when at least one binding to the parameter was listed.
            menu.AddTextItem("Forget MIDI")->SetTag(kForgetTag);
        }
        menu.AddSeparator();
    }
    menu.AddTextItem("Reload MIDI Map")->SetTag(kReloadTag);
}

void MidiLearn::MenuItemChosen(IControl& control, int tag)
{
    switch (tag)
    {
    case kLearnTag:
    case kLearnAnyChannelTag:
        Start(control.ParamIdx(), tag == kLearnAnyChannelTag);
        break;
    case kForgetTag:
        Forget(control.ParamIdx());
        break;
    case kReloadTag:
        Reload();
        break;
    default:
        break;
    }
}

// While a learn runs, a mouse press cancels it and is consumed; otherwise it passes on.
bool MidiLearn::TakeMousePress()
{
    if (mParameter < 0)
    {
        return false;
    }
    Cancel();
    return true;
}

bool MidiLearn::TakeEscape()
{
    // Escape follows the same rule as a mouse press.
    return TakeMousePress();
}
