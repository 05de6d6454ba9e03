/*
 * Adds the mixer background, then one owned summary strip per track as a child panel, each strip
 * built for its own track index.
 */
#include "ui/MixerView.h"

#include "ui/BitmapTable.h"
#include "ui/GuiBuilder.h"

MixerView::MixerView(GuiBuilder& builder)
{
    mBackground = builder.MakeBitmap(0, 0, BitmapId::kMixerBackground);
    AddControls({mBackground});
    for (int t = 0; t < EditorLayout::kTrackCount; ++t)
    {
        mStrips[t] = std::make_unique<TrackSummaryPanel>(builder, t);
        AddChild(mStrips[t].get());
    }
}
