"""Palette and drawing primitives shared by the control and panel painters.

Everything is drawn with cairo's toy text API so that fontconfig maps the face
to the Liberation fonts on every build machine; no other font files are read.
"""

import math

import cairo

FONT_FACE = "Liberation Sans"

# Palette: a dark anodised chassis with an orange accent that matches the
# orange of the editor's own text styles (240, 163, 77).
CHASSIS_TOP = (0.17, 0.18, 0.20)
CHASSIS_BOTTOM = (0.11, 0.12, 0.13)
PLATE_TOP = (0.23, 0.24, 0.27)
PLATE_BOTTOM = (0.16, 0.17, 0.19)
WELL = (0.07, 0.075, 0.085)
EDGE_LIGHT = (1.0, 1.0, 1.0, 0.10)
EDGE_DARK = (0.0, 0.0, 0.0, 0.55)
LABEL = (0.62, 0.66, 0.71)
CAPTION = (0.94, 0.64, 0.30)
ORANGE = (0.94, 0.64, 0.30)
RED = (0.95, 0.22, 0.18)
GREEN = (0.30, 0.85, 0.40)
AMBER = (1.0, 0.70, 0.25)
CYAN = (0.25, 0.75, 0.95)
BLUE = (0.35, 0.55, 1.0)
MAGENTA = (0.85, 0.40, 0.90)
WHITE = (0.92, 0.93, 0.95)
SCREW = (0.30, 0.31, 0.34)


def dim(colour, factor):
    """The colour darkened towards black: how an unlit lamp of that colour looks."""
    return tuple(c * factor for c in colour[:3])


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vertical_gradient(y0, y1, top, bottom):
    grad = cairo.LinearGradient(0, y0, 0, y1)
    grad.add_color_stop_rgb(0, *top)
    grad.add_color_stop_rgb(1, *bottom)
    return grad


def fill_chassis(ctx, x, y, w, h):
    """The bare metal of a background, with a faint horizontal brushing."""
    ctx.rectangle(x, y, w, h)
    ctx.set_source(vertical_gradient(y, y + h, CHASSIS_TOP, CHASSIS_BOTTOM))
    ctx.fill()
    ctx.set_line_width(1)
    for row in range(int(y), int(y + h), 2):
        shade = 0.012 * ((row * 7919) % 5 - 2)
        ctx.set_source_rgba(1, 1, 1, max(0.0, shade))
        ctx.move_to(x, row + 0.5)
        ctx.line_to(x + w, row + 0.5)
        ctx.stroke()


def raised_plate(ctx, x, y, w, h, r=6, top=PLATE_TOP, bottom=PLATE_BOTTOM):
    """A raised panel section: gradient face, light top edge, dark outline."""
    rounded_rect(ctx, x + 0.5, y + 0.5, w - 1, h - 1, r)
    ctx.set_source(vertical_gradient(y, y + h, top, bottom))
    ctx.fill_preserve()
    ctx.set_source_rgba(*EDGE_DARK)
    ctx.set_line_width(1)
    ctx.stroke()
    rounded_rect(ctx, x + 1.5, y + 1.5, w - 3, h - 3, max(0, r - 1))
    ctx.set_source_rgba(*EDGE_LIGHT)
    ctx.stroke()


def sunken_well(ctx, x, y, w, h, r=3, colour=WELL):
    """A recessed area for displays, meters and text read-outs."""
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source_rgb(*colour)
    ctx.fill()
    rounded_rect(ctx, x + 0.5, y + 0.5, w - 1, h - 1, r)
    ctx.set_source_rgba(0, 0, 0, 0.6)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.move_to(x + r, y + h - 0.5)
    ctx.line_to(x + w - r, y + h - 0.5)
    ctx.set_source_rgba(1, 1, 1, 0.08)
    ctx.stroke()


def groove(ctx, x0, y0, x1, y1):
    """An engraved divider line (dark line with a light line beside it)."""
    ctx.set_line_width(1)
    vertical = x0 == x1
    ctx.set_source_rgba(0, 0, 0, 0.6)
    ctx.move_to(x0 + 0.5, y0 + 0.5)
    ctx.line_to(x1 + 0.5, y1 + 0.5)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.07)
    dx, dy = (1, 0) if vertical else (0, 1)
    ctx.move_to(x0 + 0.5 + dx, y0 + 0.5 + dy)
    ctx.line_to(x1 + 0.5 + dx, y1 + 0.5 + dy)
    ctx.stroke()


def screw(ctx, cx, cy, r=3.0):
    grad = cairo.RadialGradient(cx - 1, cy - 1, 0.5, cx, cy, r)
    grad.add_color_stop_rgb(0, 0.55, 0.56, 0.60)
    grad.add_color_stop_rgb(1, *SCREW)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgba(0, 0, 0, 0.7)
    ctx.set_line_width(0.8)
    ctx.stroke()
    ctx.move_to(cx - r * 0.6, cy + r * 0.6)
    ctx.line_to(cx + r * 0.6, cy - r * 0.6)
    ctx.stroke()


def text(ctx, s, x, y, size, colour=LABEL, align="centre", bold=True, alpha=1.0):
    """Draws s with its baseline at y; x is the left, centre or right edge."""
    ctx.select_font_face(FONT_FACE, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    if align == "centre":
        left = x - ext.x_advance / 2.0
    elif align == "right":
        left = x - ext.x_advance
    else:
        left = x
    ctx.move_to(round(left), y)
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
    ctx.show_text(s)
    ctx.new_path()


def text_middle(ctx, s, cx, cy, size, colour, bold=True):
    """Draws s centred on (cx, cy) by its ink box, for button legends."""
    ctx.select_font_face(FONT_FACE, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    ctx.move_to(round(cx - ext.width / 2.0 - ext.x_bearing),
                round(cy - ext.height / 2.0 - ext.y_bearing))
    ctx.set_source_rgb(*colour[:3])
    ctx.show_text(s)
    ctx.new_path()


def glow(ctx, cx, cy, radius, colour, strength=0.55):
    grad = cairo.RadialGradient(cx, cy, 0, cx, cy, radius)
    grad.add_color_stop_rgba(0, colour[0], colour[1], colour[2], strength)
    grad.add_color_stop_rgba(1, colour[0], colour[1], colour[2], 0)
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.set_source(grad)
    ctx.fill()


def button_face(ctx, x, y, w, h, lit, colour, r=3):
    """A rectangular push button; lit buttons glow in their colour."""
    rounded_rect(ctx, x + 0.5, y + 0.5, w - 1, h - 1, r)
    ctx.set_source_rgba(0, 0, 0, 0.85)
    ctx.set_line_width(1)
    ctx.stroke()
    if lit:
        top, bottom = colour, dim(colour, 0.62)
    else:
        top, bottom = (0.30, 0.31, 0.34), (0.20, 0.21, 0.23)
    rounded_rect(ctx, x + 1, y + 1, w - 2, h - 2, max(0, r - 1))
    ctx.set_source(vertical_gradient(y + 1, y + h - 1, top, bottom))
    ctx.fill()
    rounded_rect(ctx, x + 1.5, y + 1.5, w - 3, h - 3, max(0, r - 1))
    ctx.set_source_rgba(1, 1, 1, 0.25 if lit else 0.12)
    ctx.stroke()


def legend_colour(lit, colour):
    """Legend ink: dark on a lit face, the button's colour (muted) on an unlit one."""
    return (0.08, 0.08, 0.09) if lit else dim(colour, 0.85)


def round_button(ctx, cx, cy, r, lit, colour):
    """A round cap for the small transport and track buttons."""
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.85)
    ctx.fill()
    grad = cairo.LinearGradient(0, cy - r, 0, cy + r)
    if lit:
        grad.add_color_stop_rgb(0, 0.34, 0.35, 0.38)
        grad.add_color_stop_rgb(1, 0.22, 0.23, 0.25)
    else:
        grad.add_color_stop_rgb(0, 0.31, 0.32, 0.35)
        grad.add_color_stop_rgb(1, 0.18, 0.19, 0.21)
    ctx.arc(cx, cy, r - 1, 0, 2 * math.pi)
    ctx.set_source(grad)
    ctx.fill()
    ctx.arc(cx, cy, r - 1.5, math.pi * 1.1, math.pi * 1.9)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.set_line_width(1)
    ctx.stroke()
    if lit:
        ctx.arc(cx, cy, r - 0.8, 0, 2 * math.pi)
        ctx.set_source_rgba(colour[0], colour[1], colour[2], 0.9)
        ctx.set_line_width(1.4)
        ctx.stroke()


def led(ctx, cx, cy, r, lit, colour):
    """A round lamp with a bezel; lit lamps carry a highlight and a halo."""
    if lit:
        glow(ctx, cx, cy, r + 3, colour, 0.45)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(0.04, 0.04, 0.05)
    ctx.fill()
    face = colour if lit else dim(colour, 0.28)
    grad = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.35, 0.3, cx, cy, r - 1)
    grad.add_color_stop_rgb(0, *[min(1.0, c + (0.35 if lit else 0.08)) for c in face])
    grad.add_color_stop_rgb(1, *dim(face, 0.75))
    ctx.arc(cx, cy, r - 1, 0, 2 * math.pi)
    ctx.set_source(grad)
    ctx.fill()


def triangle(ctx, points, colour):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.set_source_rgb(*colour[:3])
    ctx.fill()
