"""The editor's bitmaps: resource id, image name, frame count, frame size, painter.

Frame sizes are chosen so that every control fits between its neighbours at
the positions the editor gives it; the comments name the tightest neighbour.
"""

from collections import namedtuple

import controls as c
import paint as p
import panels

Bitmap = namedtuple("Bitmap", "ids name frames width height painter")

_SQUARE = "square"


def _lamp_letter(letter):
    return c.lamp(p.GREEN, letter=letter)


def _edit(legend, colour, size=10):
    return c.labelled_button(legend, colour, size)


BITMAPS = [
    Bitmap((100,), "img/looper-bg-v6-e-with-footer.png", 1, 720, 650, panels.editor_background),
    Bitmap((101,), "img/knob-40x101.png", 101, 40, 40, c.knob_arc),
    # 18 px round buttons sit on a 20 px pitch in the track strips.
    Bitmap((102,), "img/play-knob-18x18.png", 2, 18, 18, c.icon_button(c.icon_play, p.GREEN)),
    Bitmap((103, 140), "img/record-arm-knob-18x18.png", 2, 18, 18, c.icon_button(c.icon_record, p.RED)),
    Bitmap((104,), "img/tape-record-button-large.png", 2, 48, 48, c.large_record),
    # Direction: the recorder puts its level knob 42 px to the right, the slivers
    # their level knob 22 px below.
    Bitmap((105,), "img/tri-state-direction-button.png", 3, 40, 20, c.direction_button),
    Bitmap((106,), "img/panic-24x24.png", 2, 24, 24, c.icon_button(c.icon_panic, p.RED, _SQUARE)),
    # Edit buttons: two columns 60 px apart, rows 30 px apart.
    Bitmap((107,), "img/replace-button.png", 2, 54, 26, _edit("REPLACE", p.ORANGE)),
    Bitmap((109,), "img/undo-button.png", 2, 54, 26, _edit("UNDO", p.CYAN)),
    Bitmap((110,), "img/redo-button.png", 2, 54, 26, _edit("REDO", p.CYAN)),
    Bitmap((111,), "img/multiply-button.png", 2, 54, 26, _edit("MULTIPLY", p.GREEN, 9)),
    Bitmap((112,), "img/rate-button.png", 3, 40, 20,
           c.choice_button([("0.5x", p.BLUE), ("1x", p.GREEN), ("2x", p.AMBER)])),
    # Layer focus up/down: 16 px apart.
    Bitmap((113,), "img/arrow-up-button.png", 2, 14, 14, c.icon_button(c.icon_arrow("up"), p.ORANGE, _SQUARE)),
    Bitmap((114,), "img/arrow-down-button.png", 2, 14, 14, c.icon_button(c.icon_arrow("down"), p.ORANGE, _SQUARE)),
    Bitmap((115,), "img/knob-32x101-simple.png", 101, 32, 32, c.knob_simple),
    Bitmap((117,), "img/rate-basis-button.png", 2, 40, 20,
           c.choice_button([("TRACK", p.GREEN), ("LAYER", p.AMBER)], 8)),
    # Position ring: centred in a 180 px strip at a + 63, clear of the level knob.
    Bitmap((119,), "img/progress-circle.png", 101, 54, 54, c.progress_circle),
    Bitmap((120,), "img/cc_or_note-button.png", 2, 40, 20,
           c.choice_button([("CC", p.CYAN), ("NOTE", p.MAGENTA)])),
    Bitmap((121,), "img/vert-fader-thumb.png", 1, 24, 12, c.fader_thumb),
    # Length mode: between the recorder's rate knob and its blend knob.
    Bitmap((122,), "img/length-mode.png", 2, 76, 20,
           c.choice_button([("MATCH TRACK", p.CYAN), ("FREE LENGTH", p.AMBER)], 8)),
    Bitmap((123,), "img/rewind-knob-18x18.png", 2, 18, 18, c.icon_button(c.icon_rewind, p.WHITE)),
    Bitmap((124,), "img/reset-button.png", 2, 40, 20, _edit("RESET", p.ORANGE, 9)),
    Bitmap((125,), "img/mute-button-15x15.png", 2, 15, 15, c.icon_button(c.icon_letter("M"), p.AMBER, _SQUARE)),
    Bitmap((126,), "img/solo-button-15x15.png", 2, 15, 15, c.icon_button(c.icon_letter("S"), p.GREEN, _SQUARE)),
    # Output bus: in the strips between the meter (a + 71) and the pan knob (a + 130).
    Bitmap((127,), "img/bus-button.png", 4, 36, 20,
           c.choice_button([("BUS 1", p.GREEN), ("BUS 2", p.CYAN), ("BUS 3", p.AMBER), ("BUS 4", p.MAGENTA)], 8)),
    Bitmap((128,), "img/bus-button-dry.png", 5, 36, 20,
           c.choice_button([("BUS 1", p.GREEN), ("BUS 2", p.CYAN), ("BUS 3", p.AMBER), ("BUS 4", p.MAGENTA),
                            ("FOCUS", p.ORANGE)], 8)),
    Bitmap((129,), "img/meter-9x24.png", 9, 9, 24, c.meter),
    Bitmap((130,), "img/on-off-14x14.png", 2, 14, 14, c.push_button_small),
    Bitmap((132,), "img/recording-indicator-bar.png", 2, 42, 22, c.recording_bar),
    Bitmap((133,), "img/track-highlight-ring.png", 2, 60, 60, c.highlight_ring),
    # Play-track lamps: 24 px pitch, lettered because the record lamps below share a column.
    Bitmap((134,), "img/small-led-A.png", 2, 20, 20, _lamp_letter("A")),
    Bitmap((135,), "img/small-led-B.png", 2, 20, 20, _lamp_letter("B")),
    Bitmap((136,), "img/small-led-C.png", 2, 20, 20, _lamp_letter("C")),
    Bitmap((137,), "img/small-led-D.png", 2, 20, 20, _lamp_letter("D")),
    # The layer editor's left arrow has only 14 px before the focus text.
    Bitmap((138,), "img/arrow-left-button.png", 2, 14, 14, c.icon_button(c.icon_arrow("left"), p.ORANGE, _SQUARE)),
    Bitmap((139,), "img/arrow-right-button.png", 2, 14, 14, c.icon_button(c.icon_arrow("right"), p.ORANGE, _SQUARE)),
    Bitmap((141,), "img/record-button.png", 2, 54, 26, _edit("RECORD", p.RED)),
    Bitmap((142,), "img/red-green-14x14.png", 2, 14, 14, c.lamp(p.RED, p.GREEN)),
    Bitmap((143,), "img/layer-indicator.png", 4, 14, 14, c.layer_indicator),
    # View tabs: 62 px apart.
    Bitmap((144,), "img/layers-button.png", 2, 58, 24, c.tab_button("LAYERS", p.ORANGE)),
    Bitmap((145,), "img/tracks-button.png", 2, 58, 24, c.tab_button("TRACKS", p.ORANGE)),
    Bitmap((146,), "img/looper-bg-v6-track-vertical.png", 1, 720, 350, panels.track_view_background),
    Bitmap((147,), "img/looper-bg-v6-mixer.png", 1, 720, 350, panels.mixer_background),
    Bitmap((148,), "img/pause-knob-18x18.png", 2, 18, 18, c.icon_button(c.icon_pause, p.AMBER)),
    Bitmap((149,), "img/divide-button.png", 2, 54, 26, _edit("DIVIDE", p.GREEN)),
    Bitmap((150,), "img/red-led-circle.png", 2, 20, 20, c.lamp(p.RED)),
    Bitmap((151,), "img/looper-v6-recorder-bg.png", 1, 340, 136, panels.recorder_background),
    # Slivers: the rightmost starts at 642, so 78 px keeps it inside the 720 px editor.
    Bitmap((152,), "img/looper-bg-v6-track-sliver.png", 1, 78, 350, panels.sliver_background),
    # Track detail covers the track's controls and the layer list (2 + X to 317 + X);
    # the layer detail follows at 317 + X and ends before the next sliver.
    Bitmap((153,), "img/looper-bg-v6-track-detail-single.png", 1, 315, 350, panels.track_detail_background),
    Bitmap((154,), "img/looper-bg-v6-layer-detail.png", 1, 163, 350, panels.layer_detail_background),
    # Inspect: 20 px, the sliver's mute switch is 22 px to the right.
    Bitmap((155,), "img/track-lens.png", 2, 20, 20, c.icon_button(c.icon_inspect, p.CYAN, _SQUARE)),
    Bitmap((156,), "img/looper-bg-memory.png", 1, 380, 34, panels.memory_background),
    Bitmap((157,), "img/rewind-knob-24x24.png", 2, 24, 24, c.icon_button(c.icon_rewind, p.WHITE)),
    Bitmap((158,), "img/pause-knob-24x24.png", 2, 24, 24, c.icon_button(c.icon_pause, p.AMBER)),
    Bitmap((159,), "img/play-knob-24x24.png", 2, 24, 24, c.icon_button(c.icon_play, p.GREEN)),
    Bitmap((160,), "img/knob-40x101-simple.png", 101, 40, 40, c.knob_simple),
    Bitmap((161,), "img/stop-knob-24x24.png", 2, 24, 24, c.icon_button(c.icon_stop, p.WHITE)),
    Bitmap((162,), "img/record-arm-24x24.png", 2, 24, 24, c.icon_button(c.icon_record, p.RED)),
    Bitmap((163,), "img/replace-arm-24x24.png", 2, 24, 24, c.icon_button(c.icon_replace, p.ORANGE)),
    Bitmap((164,), "img/connected.png", 2, 20, 22, c.link_icon),
    Bitmap((165,), "img/undo-all-button.png", 2, 54, 26, _edit("UNDO ALL", p.CYAN, 9)),
    Bitmap((166,), "img/redo-all-button.png", 2, 54, 26, _edit("REDO ALL", p.CYAN, 9)),
]


def by_id():
    """Resource id -> Bitmap, with ids that share a file mapping to the same entry."""
    table = {}
    for bitmap in BITMAPS:
        for rid in bitmap.ids:
            table[rid] = bitmap
    return table
