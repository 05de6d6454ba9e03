// MIDI learn in the editor, and the editor's part of the map file: the right-click menu of every
// control bound to a parameter shows the parameter's bindings and offers "MIDI Learn" (the
// channel the message comes on), "MIDI Learn (Any Channel)" and "Forget MIDI"; every right-click
// menu also offers "Reload MIDI Map". While a learn waits, the next controller or note-on binds
// (moving it off any other parameter), a click or Escape cancels, and ten seconds of silence end
// it. Learned and forgotten bindings are written to the user's copy of the map file.
//
// Threading: the audio thread only offers messages to Slot(). Everything else runs on the GUI
// thread and takes the plug-in lock only for short edits of the map and the status text; the
// file work happens outside it.
#pragma once

#include "core/MidiLearnSlot.h"
#include "core/MidiMapReader.h"
#include "gui/IEditorMenuDelegate.h"

#include <cstdint>
#include <string>

class Doravo;

class MidiLearn : public IEditorMenuDelegate
{
  public:
    static constexpr uint64_t kTimeoutMs = 10000;
    // Tags of the menu items this adds.
    enum MenuTag : int
    {
        kLearnTag = 0,
        kLearnAnyChannelTag = 1,
        kForgetTag = 2,
        kReloadTag = 3,
    };

    explicit MidiLearn(Doravo& plug) : mPlug(plug) {}

    // Audio thread: where ProcessMidiMessage offers controllers and note-ons.
    MidiLearnSlot& Slot() { return mSlot; }

    // The next controller or note-on will bind to parameter; anyChannel binds it on every channel.
    void Start(int parameter, bool anyChannel);
    void Cancel();
    // The parameter a learn waits for, or -1.
    int LearningParameter() const { return mParameter; }
    // Unbinds every controller and note of parameter, in the map and in the user's file.
    void Forget(int parameter);
    // Reads the map file again; its bindings replace the instance's. False when there is none.
    bool Reload();

    void AddMenuItems(IControl& control, IPopupMenu& menu) override;
    void MenuItemChosen(IControl& control, int tag) override;
    bool TakeMousePress() override;
    bool TakeEscape() override;
    // Binds a message the audio thread kept, or ends a learn that has waited too long.
    void OnTimer(uint64_t nowMs) override;

  private:
    void Bind(uint8_t status, uint8_t data1);
    // Ends the learn and shows text.
    void Finish(const std::string& text);
    void ShowStatus(const std::string& text);
    std::string ParameterName(int parameter) const;

    Doravo& mPlug;
    MidiLearnSlot mSlot;
    int mParameter = -1;
    bool mAnyChannel = false;
    // The learn's clock starts at the first timer tick after Start.
    bool mClockStarted = false;
    uint64_t mStartMs = 0;
};
