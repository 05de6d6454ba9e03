"""Composes the whole editor from the generated PNGs, as a user would see it.

This is a design aid, not part of the plug-in: it places every panel background
and every control at the editor's coordinates, in the editor's build order,
for the tracks view and the layers view, and reports controls that overlap.
The looper's own controls (waveform, layer thumbnails, layer numbers) and the
text controls are imitated roughly, only to judge the space they get.
"""

import math
import os

import cairo

import bitmap_table

# Text styles: size in pixels, colour, alignment (0 left, 1 centre, 2 right).
ORANGE = (240 / 255.0, 163 / 255.0, 77 / 255.0)
WHITE = (1.0, 1.0, 1.0)
GREY = (127 / 255.0,) * 3
TEXT_STYLES = {
    0: (24, ORANGE, 0), 1: (20, WHITE, 1), 2: (20, WHITE, 0), 3: (18, WHITE, 0),
    4: (16, WHITE, 0), 5: (16, WHITE, 1), 6: (14, WHITE, 0), 7: (14, ORANGE, 0),
    8: (14, GREY, 0), 9: (14, WHITE, 1), 10: (14, WHITE, 2),
}

BACKGROUND_IDS = {100, 146, 147, 151, 152, 153, 154, 156}
LETTERS = "ABCD"


class Layout:
    """An ordered list of placed items; later items paint over earlier ones."""

    def __init__(self):
        self.items = []

    def bitmap(self, x, y, rid):
        self.items.append(("bitmap", x, y, rid))

    def text(self, x, y, w, h, style, s):
        self.items.append(("text", x, y, w, h, style, s))

    def custom(self, kind, x, y, w, h):
        self.items.append((kind, x, y, w, h))


def footer(lay):
    lay.bitmap(9, 528, 101)
    lay.bitmap(10, 595, 128)
    lay.bitmap(63, 528, 101)
    lay.bitmap(118, 528, 101)
    lay.text(576, 480, 100, 20, 1, "Version 1.1")
    for i, rid in enumerate((157, 159, 158, 161, 162, 163)):
        lay.bitmap(209 + 30 * i, 516, rid)
    lay.bitmap(128, 450, 130)
    lay.bitmap(244, 552, 142)
    for i in range(4):
        lay.bitmap(580 + 24 * i, 440, 150)
        lay.bitmap(580 + 24 * i, 412, 134 + i)
    lay.bitmap(676, 417, 139)
    lay.bitmap(562, 417, 138)
    lay.bitmap(676, 446, 139)
    lay.bitmap(562, 446, 138)
    lay.bitmap(696, 427, 164)
    lay.bitmap(564, 362, 144)
    lay.bitmap(626, 362, 145)
    for x in (11, 64, 120):
        lay.bitmap(x, 367, 160)
    lay.bitmap(500, 500, 106)
    lay.text(472, 586, 80, 24, 7, "Version 1.1")


def track_panel(lay, t):
    x = 80 * t
    letter = LETTERS[t]
    lay.bitmap(0, 0, 146)
    lay.bitmap(2 + x, 0, 153)
    for px, py, rid in ((20, 70, 115), (84, 78, 105), (136, 86, 130), (20, 230, 127), (20, 202, 129),
                        (20, 150, 115), (20, 16, 115), (128, 16, 115), (76, 16, 115), (128, 150, 115),
                        (61, 132, 119)):
        lay.bitmap(px + x, py, rid)
    lay.text(198 + x, 44, 100, 20, 5, "Track %s\nLayers" % letter)
    lay.text(86 + x, 256, 24, 30, 0, letter)
    lay.text(58 + x, 292, 100, 20, 3, "12.3s")
    for px, py, rid in ((32, 292, 155), (116, 318, 125), (138, 318, 126), (52, 316, 102), (32, 316, 123),
                        (72, 316, 103)):
        lay.bitmap(px + x, py, rid)
    layer_edit_panel(lay, 182 + x)
    for i in range(4):
        if i != t:
            sliver(lay, i, 2 + 80 * i if i < t else 482 + 80 * (i - 1))


def layer_edit_panel(lay, a):
    for k in range(10):
        lay.custom("thumbnail", a + 35, 230 - 16 * k, 90, 14)
        lay.text(a + 3, 230 - 16 * k, 24, 14, 10, str(k + 1) if k < 7 else "")
    lay.bitmap(a, 264, 113)
    lay.bitmap(a + 16, 264, 114)
    lay.bitmap(a + 135, 0, 154)
    lay.bitmap(a + 169, 264, 138)
    lay.text(a + 183, 260, 60, 20, 5, "5 / 7")
    lay.bitmap(a + 243, 264, 139)
    lay.text(a + 50, 260, 60, 20, 4, "Focus = 5")
    lay.text(a + 50, 290, 60, 15, 8, "Active Layers: 7")
    lay.text(a + 50, 305, 60, 15, 8, "Redo Layers: 2")
    lay.text(a + 145, 224, 60, 20, 4, "4.17s")
    lay.bitmap(a + 145, 94, 115)
    lay.bitmap(a + 207, 102, 105)
    lay.custom("waveform", a + 207, 224, 80, 16)
    lay.bitmap(a + 184, 152, 119)
    for px, py in ((145, 162), (251, 162), (145, 36), (251, 36), (199, 36)):
        lay.bitmap(a + px, py, 115)
    lay.bitmap(a + 259, 110, 130)


def sliver(lay, i, a):
    lay.bitmap(a, 0, 152)
    for px, py, rid in ((23, 16, 115), (23, 70, 115), (31, 128, 105), (23, 150, 115), (20, 200, 129)):
        lay.bitmap(a + px, py, rid)
    lay.text(a + 32, 256, 30, 20, 0, LETTERS[i])
    for px, py, rid in ((10, 292, 155), (10, 316, 123), (30, 316, 102), (50, 316, 103), (32, 294, 125),
                        (52, 294, 126)):
        lay.bitmap(a + px, py, rid)


def mixer_view(lay):
    lay.bitmap(0, 0, 147)
    for t in range(4):
        a = 180 * t
        for px, py, rid in ((24, 16, 115), (130, 16, 115), (78, 16, 115), (130, 198, 115), (136, 88, 130),
                            (24, 75, 115), (87, 78, 105), (63, 136, 119), (50, 316, 102), (30, 316, 123),
                            (70, 316, 103), (24, 198, 115), (62, 204, 129), (80, 209, 127), (114, 318, 125),
                            (136, 318, 126)):
            lay.bitmap(a + px, py, rid)
        lay.text(a + 62, 292, 100, 20, 3, "12.3s" if t % 2 == 0 else "---")
        lay.text(a + 86, 256, 100, 20, 0, LETTERS[t])
        lay.bitmap(a + 30, 292, 155)


def memory_panel(lay):
    lay.bitmap(188, 608, 156)
    lay.text(268, 615, 100, 20, 6, "15.64 Meg")
    lay.text(454, 615, 120, 20, 6, "0.67 Meg/Sec")


def recording_panel(lay):
    lay.bitmap(178, 360, 151)
    lay.text(202, 399, 80, 20, 5, "2.35s")
    lay.bitmap(182, 372, 132)
    for px, py, rid in ((290, 388, 115), (304, 460, 105), (346, 455, 115), (426, 388, 115), (397, 455, 115),
                        (461, 460, 130), (476, 388, 115), (334, 394, 122)):
        lay.bitmap(px, py, rid)
    lay.custom("waveform", 198, 436, 80, 16)
    lay.text(228, 366, 100, 20, 0, "A")


def edit_panel(lay):
    for px, py, rid in ((570, 516, 141), (630, 516, 107), (570, 546, 109), (630, 546, 110), (570, 576, 165),
                        (630, 576, 166), (570, 606, 111), (630, 606, 149)):
        lay.bitmap(px, py, rid)


def tracks_view():
    lay = Layout()
    lay.bitmap(0, 0, 100)
    footer(lay)
    mixer_view(lay)
    memory_panel(lay)
    recording_panel(lay)
    edit_panel(lay)
    return lay


def layers_view(play_track, show_recorder=True):
    lay = Layout()
    lay.bitmap(0, 0, 100)
    footer(lay)
    track_panel(lay, play_track)
    memory_panel(lay)
    if show_recorder:
        recording_panel(lay)
    edit_panel(lay)
    return lay


def _draw_text(ctx, x, y, w, h, style, s):
    size, colour, align = TEXT_STYLES[style]
    ctx.select_font_face("Liberation Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size * 0.87)
    ascent = ctx.font_extents()[0]
    ctx.set_source_rgb(*colour)
    for n, line in enumerate(s.split("\n")):
        advance = ctx.text_extents(line).x_advance
        left = x if align == 0 else (x + (w - advance) / 2.0 if align == 1 else x + w - advance)
        ctx.move_to(left, y + ascent + n * size)
        ctx.show_text(line)


def _draw_custom(ctx, kind, x, y, w, h):
    if kind == "waveform":
        ctx.set_source_rgb(1, 1, 1)
        ctx.set_line_width(1)
        ctx.rectangle(x + 0.5, y + 0.5, w - 1, h - 1)
        ctx.stroke()
        for i in range(w):
            a = abs(math.sin(i * 0.21) * math.exp(-i / 60.0))
            ctx.rectangle(x + i, y + h - int(a * h), 1, int(a * h))
        ctx.fill()
    elif kind == "thumbnail":
        ctx.set_source_rgb(*GREY)
        ctx.rectangle(x, y, 2, h)
        ctx.rectangle(x, y + h // 2, w, 1)
        ctx.rectangle(x + w - 2, y, 2, h)
        ctx.fill()
        ctx.set_source_rgb(230 / 255.0, 230 / 255.0, 0)
        ctx.rectangle(x + 3 + (y % 40), y + 3, 40, h - 5)
        ctx.fill()


def compose(root, layout, frame_of):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 720, 650)
    ctx = cairo.Context(surface)
    table = bitmap_table.by_id()
    images = {}
    for item in layout.items:
        if item[0] == "bitmap":
            _, x, y, rid = item
            bitmap = table[rid]
            if bitmap.name not in images:
                images[bitmap.name] = cairo.ImageSurface.create_from_png(os.path.join(root, bitmap.name))
            frame = frame_of(bitmap)
            ctx.save()
            ctx.rectangle(x, y, bitmap.width, bitmap.height)
            ctx.clip()
            ctx.set_source_surface(images[bitmap.name], x, y - frame * bitmap.height)
            ctx.paint()
            ctx.restore()
        elif item[0] == "text":
            _draw_text(ctx, *item[1:])
        else:
            _draw_custom(ctx, *item)
    return surface


def rectangles(layout):
    """(label, x0, y0, x1, y1) of every control that is not a background."""
    table = bitmap_table.by_id()
    out = []
    for item in layout.items:
        if item[0] == "bitmap":
            _, x, y, rid = item
            if rid in BACKGROUND_IDS:
                continue
            b = table[rid]
            out.append(("bitmap %d" % rid, x, y, x + b.width, y + b.height))
        elif item[0] == "text":
            _, x, y, w, h, style, s = item
            out.append(("text %r" % s, x, y, x + w, y + h))
        else:
            kind, x, y, w, h = item
            out.append((kind, x, y, x + w, y + h))
    return out


def overlaps(layout):
    rects = rectangles(layout)
    found = []
    for i, a in enumerate(rects):
        if a[1] < 0 or a[2] < 0 or a[3] > 720 or a[4] > 650:
            found.append("%s at %d,%d leaves the editor" % (a[0], a[1], a[2]))
        for b in rects[i + 1:]:
            if a[1] < b[3] and b[1] < a[3] and a[2] < b[4] and b[2] < a[4]:
                found.append("%s at %d,%d overlaps %s at %d,%d" % (a[0], a[1], a[2], b[0], b[1], b[2]))
    return found


def lit_frame(bitmap):
    """Last frame of switches and selectors, three quarters of knobs and rings."""
    return bitmap.frames - 1 if bitmap.frames <= 5 else (bitmap.frames - 1) * 3 // 4


def compose_all(root, outdir):
    os.makedirs(outdir, exist_ok=True)
    views = [("tracks", tracks_view()), ("layers-A", layers_view(0)), ("layers-C", layers_view(2, False)),
             ("layers-D", layers_view(3))]
    written = []
    for name, layout in views:
        for variant, frame_of in (("", lambda b: 0), ("-lit", lit_frame)):
            path = os.path.join(outdir, "artwork-preview-%s%s.png" % (name, variant))
            compose(root, layout, frame_of).write_to_png(path)
            written.append(path)
        report = overlaps(layout)
        path = os.path.join(outdir, "artwork-preview-%s-overlaps.txt" % name)
        with open(path, "w") as f:
            f.write("\n".join(report) + ("\n" if report else ""))
        written.append("%s (%d overlaps)" % (path, len(report)))
    return written
