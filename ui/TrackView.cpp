/*
 * Creates one TrackPanel per track as children of this view, and ShowOnly picks which one is
 * visible.
 */
#include "ui/TrackView.h"

TrackView::TrackView(GuiBuilder& builder)
{
    for (int t = 0; t < EditorLayout::kTrackCount; ++t)
    {
        mPanels[t] = std::make_unique<TrackPanel>(builder, t);
        AddChild(mPanels[t].get());
    }
}

void TrackView::ShowOnly(int track)
{
    for (int t = 0; t < EditorLayout::kTrackCount; ++t)
    {
        if (t != track)
        {
            mPanels[t]->Hide(true);
        }
    }
    // An out-of-range track, such as -1, leaves every panel hidden while the view itself is still
    // shown.
    if (track >= 0 && track < EditorLayout::kTrackCount)
    {
        mPanels[track]->Hide(false);
    }
    SetVisibleFlag(true);
}
