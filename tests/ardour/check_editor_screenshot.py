#!/usr/bin/env python3
"""Judges a screenshot of the plug-in's editor, taken with xwd, and keeps it as a PNG.

    check_editor_screenshot.py <screenshot.xwd> <picture.png>

The editor counts as drawn when its window shows at least MIN_COLOURS colours and no single
colour covers more than MAX_SHARE of it: an editor that never painted shows one flat colour
(the window background or black).
"""

import collections
import struct
import sys
import zlib

MIN_COLOURS = 16
MAX_SHARE = 0.9


def read_xwd(path):
    """(width, height, rows of (r, g, b) tuples) of a 24/32-bit TrueColor XWD file."""
    with open(path, "rb") as screenshot:
        data = screenshot.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, colour_count = fields[14], fields[15], fields[16], fields[19]
    if pixmap_format != 2 or bits_per_pixel != 32:
        sys.exit("FAIL: %s: expected a 32-bit ZPixmap, got format %d, %d bits"
                 % (path, pixmap_format, bits_per_pixel))
    order = "<" if byte_order == 0 else ">"
    offset = header_size + colour_count * 12

    def channel(pixel, mask):
        shift = (mask & -mask).bit_length() - 1
        return (pixel & mask) >> shift

    rows = []
    for y in range(height):
        start = offset + y * bytes_per_line
        pixels = struct.unpack_from(order + "%dI" % width, data, start)
        rows.append([(channel(p, red_mask), channel(p, green_mask), channel(p, blue_mask))
                     for p in pixels])
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as picture:
        picture.write(b"\x89PNG\r\n\x1a\n"
                      + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(raw))
                      + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    width, height, rows = read_xwd(sys.argv[1])
    write_png(sys.argv[2], width, height, rows)
    counts = collections.Counter(pixel for row in rows for pixel in row)
    colour, most = counts.most_common(1)[0]
    share = most / float(width * height)
    print("editor window %dx%d: %d colours, the commonest %s covers %.1f%%; picture in %s"
          % (width, height, len(counts), colour, 100 * share, sys.argv[2]))
    if len(counts) < MIN_COLOURS or share > MAX_SHARE:
        sys.exit("FAIL: the editor window is blank")
    print("ok: the editor is drawn")


if __name__ == "__main__":
    main()
