"""Painters for the control strips.

Each painter draws one frame: painter(ctx, w, h, frame, frames). The caller has
already moved the origin to the frame's top-left corner and clipped to it. The
controls show frame round(value x (frames - 1)), so frame 0 is "off" (or the
first choice) and the last frame is "on" (or the last choice).
"""

import math

import cairo

import paint as p

KNOB_SWEEP = math.radians(270)
KNOB_START = math.radians(135)  # 0 points down-left, 1 down-right


def knob_angle(frame, frames):
    return KNOB_START + KNOB_SWEEP * frame / (frames - 1)


def _knob_body(ctx, cx, cy, r):
    ctx.arc(cx, cy + 1, r, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.55)
    ctx.fill()
    grad = cairo.LinearGradient(0, cy - r, 0, cy + r)
    grad.add_color_stop_rgb(0, 0.36, 0.37, 0.40)
    grad.add_color_stop_rgb(1, 0.12, 0.12, 0.14)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(grad)
    ctx.fill()
    cap = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.4, 0.5, cx, cy, r * 0.8)
    cap.add_color_stop_rgb(0, 0.33, 0.34, 0.37)
    cap.add_color_stop_rgb(1, 0.17, 0.175, 0.19)
    ctx.arc(cx, cy, r * 0.8, 0, 2 * math.pi)
    ctx.set_source(cap)
    ctx.fill_preserve()
    ctx.set_source_rgba(0, 0, 0, 0.5)
    ctx.set_line_width(0.8)
    ctx.stroke()


def _knob_pointer(ctx, cx, cy, r, angle, colour, width):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(width)
    ctx.set_source_rgb(*colour)
    ctx.move_to(cx + math.cos(angle) * r * 0.25, cy + math.sin(angle) * r * 0.25)
    ctx.line_to(cx + math.cos(angle) * r * 0.78, cy + math.sin(angle) * r * 0.78)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)


def _scale_ticks(ctx, cx, cy, r_in, r_out, count):
    ctx.set_line_width(1)
    ctx.set_source_rgba(0.65, 0.68, 0.72, 0.55)
    for i in range(count):
        a = KNOB_START + KNOB_SWEEP * i / (count - 1)
        ctx.move_to(cx + math.cos(a) * r_in, cy + math.sin(a) * r_in)
        ctx.line_to(cx + math.cos(a) * r_out, cy + math.sin(a) * r_out)
        ctx.stroke()


def knob_arc(ctx, w, h, frame, frames):
    """The master knob: a lit value arc around a large cap."""
    cx, cy = w / 2.0, h / 2.0
    ring = w / 2.0 - 2.5
    ctx.set_line_width(3)
    ctx.set_source_rgb(0.06, 0.06, 0.07)
    ctx.arc(cx, cy, ring, KNOB_START, KNOB_START + KNOB_SWEEP)
    ctx.stroke()
    if frame > 0:
        ctx.set_source_rgb(*p.ORANGE)
        ctx.arc(cx, cy, ring, KNOB_START, knob_angle(frame, frames))
        ctx.stroke()
    r = ring - 4
    _knob_body(ctx, cx, cy, r)
    _knob_pointer(ctx, cx, cy, r, knob_angle(frame, frames), p.WHITE, 2.4)


def knob_simple(ctx, w, h, frame, frames):
    """The small knobs: scale ticks, a cap and an orange pointer."""
    cx, cy = w / 2.0, h / 2.0
    _scale_ticks(ctx, cx, cy, w / 2.0 - 3.5, w / 2.0 - 0.8, 11)
    r = w / 2.0 - 4.5
    _knob_body(ctx, cx, cy, r)
    _knob_pointer(ctx, cx, cy, r, knob_angle(frame, frames), p.ORANGE, 2.2 if w >= 40 else 2.0)


def progress_circle(ctx, w, h, frame, frames):
    """Loop position: a ring that fills clockwise from twelve o'clock."""
    cx, cy = w / 2.0, h / 2.0
    r = w / 2.0 - 5
    ctx.arc(cx, cy, r + 4, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    ctx.set_line_width(4)
    ctx.set_source_rgb(0.10, 0.10, 0.12)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.stroke()
    for i in range(4):
        a = -math.pi / 2 + i * math.pi / 2
        ctx.set_line_width(1)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        ctx.move_to(cx + math.cos(a) * (r - 6), cy + math.sin(a) * (r - 6))
        ctx.line_to(cx + math.cos(a) * (r - 3), cy + math.sin(a) * (r - 3))
        ctx.stroke()
    fraction = frame / (frames - 1)
    start = -math.pi / 2
    end = start + 2 * math.pi * fraction
    if frame > 0:
        ctx.set_line_width(4)
        ctx.set_source_rgb(*p.AMBER)
        ctx.arc(cx, cy, r, start, end)
        ctx.stroke()
    head_x, head_y = cx + math.cos(end) * r, cy + math.sin(end) * r
    p.glow(ctx, head_x, head_y, 5, p.AMBER, 0.6)
    ctx.arc(head_x, head_y, 2.2, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 0.95, 0.8)
    ctx.fill()
    ctx.arc(cx, cy, r - 9, 0, 2 * math.pi)
    ctx.set_source_rgb(0.08, 0.085, 0.095)
    ctx.fill()


def meter(ctx, w, h, frame, frames):
    """A column of lamps: frame k lights the bottom k of frames - 1 segments."""
    segments = frames - 1
    pitch = h / segments
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgb(0.03, 0.03, 0.035)
    ctx.fill()
    for k in range(segments):
        colour = p.GREEN if k < segments - 3 else (p.AMBER if k < segments - 1 else p.RED)
        lit = k < frame
        y = h - (k + 1) * pitch + 0.5
        ctx.rectangle(1, y, w - 2, pitch - 1)
        ctx.set_source_rgb(*(colour if lit else p.dim(colour, 0.22)))
        ctx.fill()


def labelled_button(legend, colour, size=10):
    """A rectangular button with a text legend that lights on frame 1."""

    def draw(ctx, w, h, frame, frames):
        lit = frame == 1
        p.button_face(ctx, 0, 0, w, h, lit, colour)
        p.text_middle(ctx, legend, w / 2.0, h / 2.0, size, p.legend_colour(lit, p.WHITE))

    return draw


def choice_button(choices, size=9):
    """A button whose frames are distinct choices: (legend, colour) per frame."""

    def draw(ctx, w, h, frame, frames):
        legend, colour = choices[frame]
        p.button_face(ctx, 0, 0, w, h, True, p.dim(colour, 0.55))
        ctx.rectangle(3, h - 4, w - 6, 2)
        ctx.set_source_rgb(*colour)
        ctx.fill()
        p.text_middle(ctx, legend, w / 2.0, h / 2.0 - 1, size, (0.97, 0.97, 0.97))

    return draw


def _arrow(ctx, x0, x1, y, head, colour, both=False):
    ctx.set_line_width(2)
    ctx.set_source_rgb(*colour)
    ctx.move_to(x0 + (head if both else 0), y)
    ctx.line_to(x1 - head, y)
    ctx.stroke()
    p.triangle(ctx, [(x1, y), (x1 - head - 1, y - head * 0.7), (x1 - head - 1, y + head * 0.7)], colour)
    if both:
        p.triangle(ctx, [(x0, y), (x0 + head + 1, y - head * 0.7), (x0 + head + 1, y + head * 0.7)], colour)


def direction_button(ctx, w, h, frame, frames):
    """Forward, reverse and back-and-forth: one arrow shape and colour per frame."""
    colours = [p.GREEN, p.AMBER, p.CYAN]
    colour = colours[frame]
    p.button_face(ctx, 0, 0, w, h, False, colour)
    ctx.rectangle(3, h - 4, w - 6, 2)
    ctx.set_source_rgb(*colour)
    ctx.fill()
    y = h / 2.0 - 1
    if frame == 0:
        _arrow(ctx, 8, w - 8, y, 5, colour)
    elif frame == 1:
        ctx.save()
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
        _arrow(ctx, 8, w - 8, y, 5, colour)
        ctx.restore()
    else:
        _arrow(ctx, 6, w - 6, y, 5, colour, both=True)


def icon_button(icon, colour, shape="round"):
    """A small transport-style button: icon(ctx, cx, cy, size, ink) draws the symbol."""

    def draw(ctx, w, h, frame, frames):
        lit = frame == 1
        cx, cy = w / 2.0, h / 2.0
        if shape == "round":
            p.round_button(ctx, cx, cy, w / 2.0 - 0.5, lit, colour)
            if lit:
                p.glow(ctx, cx, cy, w / 2.0 - 2, colour, 0.35)
        else:
            p.button_face(ctx, 0, 0, w, h, lit, colour, r=2)
        if shape == "round":
            ink = colour if lit else (0.70, 0.72, 0.75)
        else:
            ink = p.legend_colour(lit, colour)
        icon(ctx, cx, cy, w * 0.5, ink)

    return draw


def icon_play(ctx, cx, cy, s, ink):
    p.triangle(ctx, [(cx - s * 0.3, cy - s * 0.42), (cx + s * 0.45, cy), (cx - s * 0.3, cy + s * 0.42)], ink)


def icon_pause(ctx, cx, cy, s, ink):
    ctx.set_source_rgb(*ink)
    ctx.rectangle(cx - s * 0.38, cy - s * 0.38, s * 0.26, s * 0.76)
    ctx.rectangle(cx + s * 0.12, cy - s * 0.38, s * 0.26, s * 0.76)
    ctx.fill()


def icon_stop(ctx, cx, cy, s, ink):
    ctx.set_source_rgb(*ink)
    ctx.rectangle(cx - s * 0.34, cy - s * 0.34, s * 0.68, s * 0.68)
    ctx.fill()


def icon_rewind(ctx, cx, cy, s, ink):
    ctx.set_source_rgb(*ink)
    ctx.rectangle(cx - s * 0.5, cy - s * 0.36, s * 0.12, s * 0.72)
    ctx.fill()
    p.triangle(ctx, [(cx - s * 0.38, cy), (cx + s * 0.05, cy - s * 0.36), (cx + s * 0.05, cy + s * 0.36)], ink)
    p.triangle(ctx, [(cx + 0.0, cy), (cx + s * 0.45, cy - s * 0.36), (cx + s * 0.45, cy + s * 0.36)], ink)


def icon_record(ctx, cx, cy, s, ink):
    ctx.arc(cx, cy, s * 0.38, 0, 2 * math.pi)
    ctx.set_source_rgb(*ink)
    ctx.fill()


def icon_replace(ctx, cx, cy, s, ink):
    """Record dot inside a ring: recording over what is there."""
    ctx.set_source_rgb(*ink)
    ctx.set_line_width(max(1.2, s * 0.1))
    ctx.arc(cx, cy, s * 0.45, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(cx, cy, s * 0.2, 0, 2 * math.pi)
    ctx.fill()


def icon_panic(ctx, cx, cy, s, ink):
    p.triangle(ctx, [(cx, cy - s * 0.48), (cx + s * 0.5, cy + s * 0.4), (cx - s * 0.5, cy + s * 0.4)], ink)
    # The mark takes the face's contrast: light on the dark lit legend, dark otherwise.
    ctx.set_source_rgb(*((0.95, 0.95, 0.95) if sum(ink) < 0.6 else (0.08, 0.08, 0.09)))
    ctx.rectangle(cx - s * 0.06, cy - s * 0.18, s * 0.12, s * 0.34)
    ctx.rectangle(cx - s * 0.06, cy + s * 0.22, s * 0.12, s * 0.1)
    ctx.fill()


def icon_letter(letter):
    def icon(ctx, cx, cy, s, ink):
        p.text_middle(ctx, letter, cx, cy, s * 1.35, ink)

    return icon


def icon_arrow(direction):
    """A small filled triangle: up, down, left or right."""

    def icon(ctx, cx, cy, s, ink):
        d = s * 0.45
        shapes = {
            "up": [(cx, cy - d), (cx + d, cy + d * 0.6), (cx - d, cy + d * 0.6)],
            "down": [(cx, cy + d), (cx + d, cy - d * 0.6), (cx - d, cy - d * 0.6)],
            "left": [(cx - d, cy), (cx + d * 0.6, cy - d), (cx + d * 0.6, cy + d)],
            "right": [(cx + d, cy), (cx - d * 0.6, cy - d), (cx - d * 0.6, cy + d)],
        }
        p.triangle(ctx, shapes[direction], ink)

    return icon


def icon_inspect(ctx, cx, cy, s, ink):
    """A magnifier: opens this track in the layer view."""
    ctx.set_source_rgb(*ink)
    ctx.set_line_width(1.6)
    ctx.arc(cx - s * 0.12, cy - s * 0.12, s * 0.36, 0, 2 * math.pi)
    ctx.stroke()
    ctx.set_line_width(2.4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(cx + s * 0.16, cy + s * 0.16)
    ctx.line_to(cx + s * 0.5, cy + s * 0.5)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)


def lamp(colour_off, colour_on=None, letter=None):
    """A round LED; optional letter printed on it. colour_on defaults to colour_off."""

    def draw(ctx, w, h, frame, frames):
        lit = frame == frames - 1
        colour = (colour_on or colour_off) if lit else colour_off
        r = min(w, h) / 2.0 - (2 if w >= 18 else 1)
        p.led(ctx, w / 2.0, h / 2.0, r, lit or colour_on is not None, colour)
        if letter:
            ink = (0.07, 0.08, 0.08) if lit else (0.62, 0.64, 0.67)
            p.text_middle(ctx, letter, w / 2.0, h / 2.0, h * 0.52, ink)

    return draw


def push_button_small(ctx, w, h, frame, frames):
    """The 14 px round push button used for reset, restore and auto-play."""
    cx, cy = w / 2.0, h / 2.0
    lit = frame == 1
    p.round_button(ctx, cx, cy, w / 2.0 - 0.5, False, p.ORANGE)
    ctx.arc(cx, cy, w * 0.2, 0, 2 * math.pi)
    ctx.set_source_rgb(*(p.ORANGE if lit else (0.12, 0.12, 0.13)))
    ctx.fill()
    if lit:
        p.glow(ctx, cx, cy, w * 0.45, p.ORANGE, 0.5)


def recording_bar(ctx, w, h, frame, frames):
    lit = frame == 1
    p.rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, 3)
    ctx.set_source_rgb(*(p.RED if lit else (0.16, 0.06, 0.06)))
    ctx.fill_preserve()
    ctx.set_source_rgba(0, 0, 0, 0.8)
    ctx.set_line_width(1)
    ctx.stroke()
    if lit:
        p.glow(ctx, w / 2.0, h / 2.0, w / 2.0, (1.0, 0.5, 0.4), 0.35)
    ctx.arc(9, h / 2.0, 3.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*((1, 1, 1) if lit else (0.45, 0.18, 0.18)))
    ctx.fill()
    p.text_middle(ctx, "REC", w / 2.0 + 5, h / 2.0, 10,
                  (1, 1, 1) if lit else (0.50, 0.22, 0.22))


def link_icon(ctx, w, h, frame, frames):
    """Focus sync: two chain links, pulled apart (drift) or hooked together (sync)."""
    linked = frame == 1
    colour = p.ORANGE if linked else (0.55, 0.57, 0.61)
    p.button_face(ctx, 0, 0, w, h, False, colour)
    if linked:
        p.glow(ctx, w / 2.0, h / 2.0, w / 2.0, p.ORANGE, 0.25)
    spread = 3.2 if linked else 6.2
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(1.7)
    for sign in (-1, 1):
        ctx.save()
        ctx.translate(w / 2.0 + sign * spread * 0.7, h / 2.0 - sign * spread * 0.7)
        ctx.rotate(-math.pi / 4)
        p.rounded_rect(ctx, -5, -2.6, 10, 5.2, 2.6)
        ctx.restore()
        ctx.stroke()


def tab_button(legend, colour):
    """View selector: a tab that lights when its view is shown."""

    def draw(ctx, w, h, frame, frames):
        lit = frame == 1
        p.button_face(ctx, 0, 0, w, h, lit, colour, r=4)
        p.text_middle(ctx, legend, w / 2.0, h / 2.0, 10, p.legend_colour(lit, p.WHITE))

    return draw


def highlight_ring(ctx, w, h, frame, frames):
    cx, cy = w / 2.0, h / 2.0
    colour = p.ORANGE if frame == 1 else (0.35, 0.36, 0.40)
    if frame == 1:
        p.glow(ctx, cx, cy, w / 2.0, p.ORANGE, 0.3)
    ctx.set_line_width(2)
    ctx.set_source_rgb(*colour)
    ctx.arc(cx, cy, w / 2.0 - 3, 0, 2 * math.pi)
    ctx.stroke()


def layer_indicator(ctx, w, h, frame, frames):
    """Empty, active, redo and focus layer marks."""
    colours = [(0.20, 0.21, 0.23), (0.90, 0.90, 0.0), (0.28, 0.21, 0.25), p.RED]
    p.rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, 2)
    ctx.set_source_rgb(*colours[frame])
    ctx.fill_preserve()
    ctx.set_source_rgba(0, 0, 0, 0.8)
    ctx.set_line_width(1)
    ctx.stroke()


def fader_thumb(ctx, w, h, frame, frames):
    p.button_face(ctx, 0, 0, w, h, False, p.WHITE, r=2)
    ctx.set_source_rgb(*p.ORANGE)
    ctx.rectangle(2, h / 2.0 - 0.5, w - 4, 1.5)
    ctx.fill()


def large_record(ctx, w, h, frame, frames):
    lit = frame == 1
    cx, cy = w / 2.0, h / 2.0
    p.round_button(ctx, cx, cy, w / 2.0 - 1, lit, p.RED)
    ctx.arc(cx, cy, w * 0.28, 0, 2 * math.pi)
    ctx.set_source_rgb(*(p.RED if lit else p.dim(p.RED, 0.4)))
    ctx.fill()
    if lit:
        p.glow(ctx, cx, cy, w * 0.45, p.RED, 0.5)
