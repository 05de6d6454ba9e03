// What an editor shows besides its parameter values (texts, read-outs, views), published by the
// plug-in side and pulled by the GUI thread through IGraphics::PullFromPlug. The publisher
// writes only into storage it owns, under the plug-in lock; the surface copies that storage
// under the same lock for microseconds and applies the copy to the controls after releasing it.
#pragma once

#include <cstdint>

class IGraphics;

class DisplaySource
{
  public:
    virtual ~DisplaySource() = default;

    // GUI thread, plug-in lock held: copies what was published. Bounded, no allocation.
    virtual void CopyFromPlug() = 0;
    // GUI thread, no lock: applies the copy to the controls in publishing order. Before each
    // item it calls graphics.ApplyPulledParams(itemSeq), so parameter values published before
    // the item reach their controls first.
    virtual void ApplyToControls(IGraphics& graphics) = 0;
};
