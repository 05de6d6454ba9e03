/*
 * Holds the editor's bitmap list as a static array and looks entries up by resource id. Find scans
 * the array in order and returns a pointer into it, which stays valid for the whole program, or
 * null for an id that is not listed.
 */
#include "ui/BitmapTable.h"

namespace BitmapTable
{
// Ids run from 100 to 166 with gaps (108, 116, 118, 131), so an entry's place in the array is not
// its id minus 100, and lookups go through Find. More initializers than kCount will not compile.
const BitmapResource kEntries[kCount] = {
    {100, "img/looper-bg-v6-e-with-footer.png", 1},
    {101, "img/knob-40x101.png", 101},
    {102, "img/play-knob-18x18.png", 2},
    {103, "img/record-arm-knob-18x18.png", 2},
    {104, "img/tape-record-button-large.png", 2},
    {105, "img/tri-state-direction-button.png", 3},
    {106, "img/panic-24x24.png", 2},
    {107, "img/replace-button.png", 2},
    {109, "img/undo-button.png", 2},
    {110, "img/redo-button.png", 2},
    {111, "img/multiply-button.png", 2},
    {112, "img/rate-button.png", 3},
    {113, "img/arrow-up-button.png", 2},
    {114, "img/arrow-down-button.png", 2},
    {115, "img/knob-32x101-simple.png", 101},
    {117, "img/rate-basis-button.png", 2},
    {119, "img/progress-circle.png", 101},
    {120, "img/cc_or_note-button.png", 2},
    {121, "img/vert-fader-thumb.png", 1},
    {122, "img/length-mode.png", 2},
    {123, "img/rewind-knob-18x18.png", 2},
    {124, "img/reset-button.png", 2},
    {125, "img/mute-button-15x15.png", 2},
    {126, "img/solo-button-15x15.png", 2},
    {127, "img/bus-button.png", 4},
    {128, "img/bus-button-dry.png", 5},
    {129, "img/meter-9x24.png", 9},
    {130, "img/on-off-14x14.png", 2},
    {132, "img/recording-indicator-bar.png", 2},
    {133, "img/track-highlight-ring.png", 2},
    {134, "img/small-led-A.png", 2},
    {135, "img/small-led-B.png", 2},
    {136, "img/small-led-C.png", 2},
    {137, "img/small-led-D.png", 2},
    {138, "img/arrow-left-button.png", 2},
    {139, "img/arrow-right-button.png", 2},
    {140, "img/record-arm-knob-18x18.png", 2},
    {141, "img/record-button.png", 2},
    {142, "img/red-green-14x14.png", 2},
    {143, "img/layer-indicator.png", 4},
    {144, "img/layers-button.png", 2},
    {145, "img/tracks-button.png", 2},
    {146, "img/looper-bg-v6-track-vertical.png", 1},
    {147, "img/looper-bg-v6-mixer.png", 1},
    {148, "img/pause-knob-18x18.png", 2},
    {149, "img/divide-button.png", 2},
    {150, "img/red-led-circle.png", 2},
    {151, "img/looper-v6-recorder-bg.png", 1},
    {152, "img/looper-bg-v6-track-sliver.png", 1},
    {153, "img/looper-bg-v6-track-detail-single.png", 1},
    {154, "img/looper-bg-v6-layer-detail.png", 1},
    {155, "img/track-lens.png", 2},
    {156, "img/looper-bg-memory.png", 1},
    {157, "img/rewind-knob-24x24.png", 2},
    {158, "img/pause-knob-24x24.png", 2},
    {159, "img/play-knob-24x24.png", 2},
    {160, "img/knob-40x101-simple.png", 101},
    {161, "img/stop-knob-24x24.png", 2},
    {162, "img/record-arm-24x24.png", 2},
    {163, "img/replace-arm-24x24.png", 2},
    {164, "img/connected.png", 2},
    {165, "img/undo-all-button.png", 2},
    {166, "img/redo-all-button.png", 2},
};

// A linear search over all 63 entries, in which the first entry with the id wins.
const BitmapResource* Find(int id)
{
    for (const BitmapResource& entry : kEntries)
    {
        if (entry.id == id)
        {
            return &entry;
        }
    }
    return nullptr;
}
} // namespace BitmapTable
