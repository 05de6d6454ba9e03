"""Painters for the opaque backgrounds: the editor, the two views and the panels.

Coordinates are those of the editor's control layout, expressed in each
bitmap's own pixels: a label drawn at (x, y) here sits under the control that
the editor places at (x + bitmap origin, y + bitmap origin).
"""

import paint as p

LABEL_SIZE = 8
KNOB_SMALL = 32
KNOB_LARGE = 40


def label_under(ctx, s, x, top, width, size=LABEL_SIZE, colour=p.LABEL):
    """A caption centred under a control of the given width whose bottom edge is top."""
    p.text(ctx, s, x + width / 2.0, top + size + 1, size, colour)


def panel_screws(ctx, x, y, w, h, inset=6):
    for sx, sy in ((x + inset, y + inset), (x + w - inset, y + inset),
                   (x + inset, y + h - inset), (x + w - inset, y + h - inset)):
        p.screw(ctx, sx, sy, 2.5)


def number_badge(ctx, number, x, y):
    p.rounded_rect(ctx, x, y, 14, 12, 2)
    ctx.set_source_rgb(*p.dim(p.ORANGE, 0.35))
    ctx.fill()
    p.text_middle(ctx, str(number), x + 7, y + 6, 9, p.ORANGE)


# Where the editor puts a track's (or the focus layer's) setting controls,
# relative to the bitmap that sits under them. Knobs are 32 px, the direction
# switch 40 x 20, the restore button 14 px, the position ring 54 px.
MIXER_STRIP = {
    "feedback": (24, 16), "phase": (78, 16), "blend": (130, 16), "rate": (24, 75), "direction": (87, 78),
    "restore": (136, 88), "progress": (63, 136), "level": (24, 198), "pan": (130, 198),
    "meter": (62, 204), "bus": (80, 209), "letter": (86, 256), "length": (62, 292),
    "bus caption": "under",
}
TRACK_COLUMN = {
    "feedback": (20, 16), "phase": (76, 16), "blend": (128, 16), "rate": (20, 70), "direction": (84, 78),
    "restore": (136, 86), "progress": (61, 132), "level": (20, 150), "pan": (128, 150),
    "meter": (20, 202), "bus": (20, 230), "letter": (86, 256), "length": (58, 292),
    "bus caption": "right",
}
LAYER_SETTINGS = {
    "feedback": (10, 36), "phase": (64, 36), "blend": (116, 36), "rate": (10, 94), "direction": (72, 102),
    "restore": (124, 110), "progress": (49, 152), "level": (10, 162), "pan": (116, 162),
}
KNOB_CAPTIONS = (("feedback", "FEEDBACK"), ("phase", "PHASE"), ("blend", "BLEND"), ("rate", "RATE"),
                 ("level", "LEVEL"), ("pan", "PAN"))
READOUT = (0.05, 0.07, 0.08)


def setting_labels(ctx, o, pos):
    """Captions and the position-ring well for the seven restorable settings."""
    for name, caption in KNOB_CAPTIONS:
        x, y = pos[name]
        label_under(ctx, caption, o + x, y + KNOB_SMALL, KNOB_SMALL)
    x, y = pos["direction"]
    label_under(ctx, "DIRECTION", o + x, y + 20, 40)
    x, y = pos["restore"]
    # Left-aligned over the button: centred, it would touch the direction switch.
    p.text(ctx, "DEFAULT", o + x - 4, y - 3, LABEL_SIZE, p.LABEL, align="left")
    x, y = pos["progress"]
    p.sunken_well(ctx, o + x - 4, y - 4, 62, 62, r=31)


def track_labels(ctx, o, pos):
    """A track's settings plus its meter slot, bus caption, name plate and length read-out."""
    setting_labels(ctx, o, pos)
    x, y = pos["meter"]
    p.sunken_well(ctx, o + x - 2, y - 2, 13, 28, r=2)
    x, y = pos["bus"]
    if pos["bus caption"] == "under":
        label_under(ctx, "OUT", o + x, y + 20, 36)
    else:
        p.text(ctx, "OUT", o + x + 40, y + 13, LABEL_SIZE, p.LABEL, align="left")
    # The letter text sits on the plate and reads "TRACK A" with the caption.
    x, y = pos["letter"]
    p.sunken_well(ctx, o + x - 62, y - 4, 132, 32, r=4)
    p.text(ctx, "TRACK", o + x - 6, y + 19, 11, p.LABEL, align="right")
    x, y = pos["length"]
    p.sunken_well(ctx, o + x - 6, y - 2, 96, 24, r=3, colour=READOUT)


def mixer_background(ctx, w, h, frame=0, frames=1):
    p.fill_chassis(ctx, 0, 0, w, h)
    for t in range(4):
        a = 180 * t
        p.raised_plate(ctx, a + 3, 3, 174, h - 6, r=7)
        track_labels(ctx, a, MIXER_STRIP)
        number_badge(ctx, t + 1, a + 8, 6)
        p.groove(ctx, a + 10, 337, a + 170, 337)


def track_view_background(ctx, w, h, frame=0, frames=1):
    """Behind the layer view: only the seams between the panels show."""
    p.fill_chassis(ctx, 0, 0, w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()


def sliver_background(ctx, w, h, frame=0, frames=1):
    p.fill_chassis(ctx, 0, 0, w, h)
    p.raised_plate(ctx, 1, 3, w - 2, h - 6, r=6)
    label_under(ctx, "FEEDBACK", 23, 16 + KNOB_SMALL, KNOB_SMALL)
    label_under(ctx, "RATE", 23, 70 + KNOB_SMALL, KNOB_SMALL)
    p.text(ctx, "DIR", 28, 141, LABEL_SIZE, p.LABEL, align="right")
    label_under(ctx, "LEVEL", 23, 150 + KNOB_SMALL, KNOB_SMALL)
    p.sunken_well(ctx, 18, 198, 13, 28, r=2)
    p.sunken_well(ctx, 8, 252, 62, 30, r=4)
    p.groove(ctx, 8, 339, w - 8, 339)


def track_detail_background(ctx, w, h, frame=0, frames=1):
    """The play track in the layer view: its controls (left) and its layer list (right)."""
    p.fill_chassis(ctx, 0, 0, w, h)
    p.raised_plate(ctx, 0, 3, 178, h - 6, r=7)
    p.raised_plate(ctx, 180, 3, w - 180, h - 6, r=7)
    o = -2  # the panel sits at 2 + X; the editor gives its controls from X
    track_labels(ctx, o, TRACK_COLUMN)
    # Layer list: title at 198 + X, rows from y 86 to 244, navigation below.
    lx = o + 182
    p.sunken_well(ctx, lx + 14, 40, 104, 42, r=4)
    p.sunken_well(ctx, lx + 1, 84, 130, 164, r=4, colour=(0.05, 0.055, 0.06))
    ctx.set_line_width(1)
    for k in range(10):
        y = 230 - 16 * k
        ctx.set_source_rgba(1, 1, 1, 0.035 if k % 2 else 0.0)
        ctx.rectangle(lx + 2, y - 1, 128, 16)
        ctx.fill()
    p.text(ctx, "LAYER STACK", lx + 66, 24, 10, p.CAPTION)
    p.text(ctx, "FOCUS", lx + 15, 260, LABEL_SIZE - 1, p.LABEL)
    p.sunken_well(ctx, lx + 46, 258, 84, 24, r=3, colour=READOUT)
    p.groove(ctx, lx + 6, 287, lx + 128, 287)


def layer_detail_background(ctx, w, h, frame=0, frames=1):
    """The focus layer's settings, beside the layer list."""
    p.fill_chassis(ctx, 0, 0, w, h)
    p.raised_plate(ctx, 0, 3, w, h - 6, r=7)
    p.text(ctx, "FOCUS LAYER", w / 2.0, 20, 10, p.CAPTION)
    setting_labels(ctx, 0, LAYER_SETTINGS)
    p.sunken_well(ctx, 6, 221, 62, 24, r=3, colour=READOUT)
    p.sunken_well(ctx, 70, 222, 84, 20, r=2)
    p.sunken_well(ctx, 30, 258, 96, 24, r=3, colour=READOUT)
    p.text(ctx, "LAYER", w / 2.0, 300, LABEL_SIZE, p.LABEL)
    panel_screws(ctx, 0, 3, w, h - 6, inset=8)


def recorder_background(ctx, w, h, frame=0, frames=1):
    """The recorder at 178, 360: settings of the next take and a view of the take."""
    p.fill_chassis(ctx, 0, 0, w, h)
    p.raised_plate(ctx, 0, 0, w, h, r=7)
    p.text(ctx, "RECORDER", w - 8, 14, 10, p.CAPTION, align="right")
    p.text(ctx, "TRACK", 72, 27, 8, p.LABEL, align="left")
    p.sunken_well(ctx, 18, 37, 92, 24, r=3, colour=READOUT)
    p.sunken_well(ctx, 18, 74, 84, 20, r=2)
    p.text(ctx, "TAKE", 60, 104, LABEL_SIZE, p.LABEL)
    label_under(ctx, "RATE", 112, 28 + KNOB_SMALL, KNOB_SMALL)
    p.text(ctx, "LENGTH", 194, 30, LABEL_SIZE, p.LABEL)
    label_under(ctx, "BLEND", 248, 28 + KNOB_SMALL, KNOB_SMALL)
    label_under(ctx, "ATTEN", 298, 28 + KNOB_SMALL, KNOB_SMALL)
    label_under(ctx, "DIRECTION", 126, 120, 40)
    label_under(ctx, "LEVEL", 168, 95 + KNOB_SMALL - 1, KNOB_SMALL)
    label_under(ctx, "FEEDBACK", 219, 95 + KNOB_SMALL - 1, KNOB_SMALL)
    label_under(ctx, "AUTO PLAY", 276, 114, 28)


def memory_background(ctx, w, h, frame=0, frames=1):
    """The memory strip at 188, 608: pool size and the recorder's data rate."""
    p.fill_chassis(ctx, 0, 0, w, h)
    p.raised_plate(ctx, 0, 0, w, h, r=5)
    p.text(ctx, "MEMORY", 74, 21, LABEL_SIZE, p.LABEL, align="right")
    p.sunken_well(ctx, 77, 4, 100, h - 8, r=3, colour=READOUT)
    p.text(ctx, "DATA RATE", 262, 21, LABEL_SIZE, p.LABEL, align="right")
    p.sunken_well(ctx, 263, 4, w - 266, h - 8, r=3, colour=READOUT)


def editor_background(ctx, w, h, frame=0, frames=1):
    """The whole editor: the views cover the top 350 rows, the footer is below."""
    p.fill_chassis(ctx, 0, 0, w, h)
    ctx.rectangle(0, 0, w, 350)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    p.groove(ctx, 0, 351, w, 351)
    _global_section(ctx)
    _recorder_bay(ctx)
    _focus_section(ctx)
    _master_section(ctx)
    _transport_section(ctx)
    _edit_section(ctx)


def _knob_row(ctx, plate_y, plate_h, knob_y, knobs, caption, caption_y):
    """A plate with a row of 40 px knobs, their captions and the section's name."""
    p.raised_plate(ctx, 4, plate_y, 168, plate_h, r=7)
    for s, x in knobs:
        label_under(ctx, s, x, knob_y + KNOB_LARGE, KNOB_LARGE)
    p.text(ctx, caption, 12, caption_y, 10, p.CAPTION, align="left")


def _global_section(ctx):
    _knob_row(ctx, 356, 138, 367, (("RATE", 11), ("FEEDBACK", 64), ("BLEND", 120)), "GLOBAL", 484)
    p.text(ctx, "RESET ALL", 122, 461, LABEL_SIZE, p.LABEL, align="right")


def _recorder_bay(ctx):
    """Seen where the recorder is hidden: the layer view of a track that is not the record track."""
    p.sunken_well(ctx, 178, 360, 340, 136, r=7, colour=(0.09, 0.095, 0.105))
    p.text(ctx, "RECORDER", 348, 432, 12, (0.30, 0.31, 0.34))
    p.text(ctx, "shown for the record track", 348, 448, 9, (0.26, 0.27, 0.30), bold=False)


def _focus_section(ctx):
    p.raised_plate(ctx, 524, 356, 192, 110, r=7)
    p.text(ctx, "PLAY", 558, 425, LABEL_SIZE, p.LABEL, align="right")
    p.text(ctx, "REC", 558, 454, LABEL_SIZE, p.LABEL, align="right")
    p.text(ctx, "SYNC", 706, 422, 7, p.LABEL)
    p.groove(ctx, 530, 395, 710, 395)
    p.text(ctx, "VIEW", 533, 378, LABEL_SIZE, p.LABEL, align="left")
    # Status read-out: the footer's status text at 576, 480 (100 x 20, centred).
    p.sunken_well(ctx, 560, 472, 132, 30, r=4, colour=(0.04, 0.06, 0.07))


def _master_section(ctx):
    _knob_row(ctx, 500, 146, 528, (("DRY", 9), ("WET", 63), ("LEVEL", 118)), "MASTER", 518)
    p.text(ctx, "DRY OUT", 52, 609, LABEL_SIZE, p.LABEL, align="left")
    p.text(ctx, "SOVEL", 166, 640, 16, p.ORANGE, align="right")
    p.text(ctx, "live looper", 166, 624, 8, p.LABEL, align="right", bold=False)


def _transport_section(ctx):
    p.raised_plate(ctx, 178, 500, 378, 104, r=7)
    legends = ("RWD", "PLAY", "PAUSE", "STOP", "REC", "DUB")
    for i, s in enumerate(legends):
        label_under(ctx, s, 209 + 30 * i, 540, 24, size=7)
    p.text(ctx, "HOST SYNC", 262, 563, LABEL_SIZE, p.LABEL, align="left")
    p.text(ctx, "TRANSPORT", 186, 514, 10, p.CAPTION, align="left")
    # Panic at 500, 500 sits in a red-rimmed bay so that it is not hit by accident.
    p.sunken_well(ctx, 494, 498, 36, 38, r=5, colour=(0.16, 0.05, 0.05))
    label_under(ctx, "PANIC", 494, 536, 36, size=7)


def _edit_section(ctx):
    p.raised_plate(ctx, 562, 508, 130, 134, r=7)
