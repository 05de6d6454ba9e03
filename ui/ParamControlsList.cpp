/*
 * Keeps a sparse table indexed by parameter number, grown as controls are bound and looked up with
 * bounds checks.
 */
#include "ui/ParamControlsList.h"

#include "gui/IControl.h"

void ParamControlsList::Add(int param, IControl* control)
{
    if (param < 0 || control == nullptr)
    {
        return;
    }
    const auto slot = static_cast<std::size_t>(param);
    if (slot >= mEntries.size())
    {
        // Slots skipped over stay null: binding parameter 7 to an empty list creates slots 0 to 7
        // with only slot 7 filled.
        mEntries.resize(slot + 1);
    }
    if (!mEntries[slot])
    {
        mEntries[slot] = std::make_unique<ParamControls>(param);
    }
    mEntries[slot]->Add(control);
}

const ParamControls* ParamControlsList::Find(int param) const
{
    if (param < 0 || static_cast<std::size_t>(param) >= mEntries.size())
    {
        return nullptr;
    }
    return mEntries[static_cast<std::size_t>(param)].get();
}
