#!/usr/bin/env python3
"""Draws every bitmap of the editor into img/ and checks what it wrote.

Usage: artgen.py [--root DIR] [--preview OUTDIR]

Each PNG holds its frames stacked vertically, so its height is frames x frame
height; the editor picks frame round(value x (frames - 1)). After writing, the
files are read back and the run fails if any id of the editor's table is
missing or any file has the wrong size.
"""

import argparse
import os
import sys

import cairo

# Keep the source folder free of bytecode caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bitmap_table  # noqa: E402

# The editor's resource ids: 100 to 166 except the four that were never assigned.
EXPECTED_IDS = sorted(set(range(100, 167)) - {108, 116, 118, 131})


def render(bitmap):
    """Paints all frames of one bitmap into a fresh ARGB surface."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, bitmap.width, bitmap.height * bitmap.frames)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    for frame in range(bitmap.frames):
        ctx.save()
        ctx.translate(0, frame * bitmap.height)
        ctx.rectangle(0, 0, bitmap.width, bitmap.height)
        ctx.clip()
        bitmap.painter(ctx, bitmap.width, bitmap.height, frame, bitmap.frames)
        ctx.restore()
    surface.flush()
    return surface


def write_all(root):
    os.makedirs(os.path.join(root, "img"), exist_ok=True)
    for bitmap in bitmap_table.BITMAPS:
        render(bitmap).write_to_png(os.path.join(root, bitmap.name))


def check_all(root):
    """Returns a list of problems: missing ids, missing files, wrong sizes."""
    problems = []
    table = bitmap_table.by_id()
    if len(EXPECTED_IDS) != 63:
        problems.append("expected 63 ids, have %d" % len(EXPECTED_IDS))
    for rid in EXPECTED_IDS:
        bitmap = table.get(rid)
        if bitmap is None:
            problems.append("id %d has no bitmap" % rid)
            continue
        path = os.path.join(root, bitmap.name)
        if not os.path.isfile(path):
            problems.append("id %d: %s was not written" % (rid, bitmap.name))
            continue
        image = cairo.ImageSurface.create_from_png(path)
        want = (bitmap.width, bitmap.height * bitmap.frames)
        have = (image.get_width(), image.get_height())
        if have != want:
            problems.append("id %d: %s is %dx%d, want %dx%d (%d frames of %d)"
                            % (rid, bitmap.name, have[0], have[1], want[0], want[1],
                               bitmap.frames, bitmap.height))
    extra = sorted(set(table) - set(EXPECTED_IDS))
    if extra:
        problems.append("ids not in the editor's table: %s" % extra)
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")),
                        help="repository root; PNGs go to ROOT/img")
    parser.add_argument("--preview", metavar="OUTDIR",
                        help="also compose the whole editor in both views into OUTDIR")
    parser.add_argument("--list", action="store_true", help="print each file's size and frames")
    args = parser.parse_args()

    write_all(args.root)
    problems = check_all(args.root)
    for problem in problems:
        print("artgen: " + problem, file=sys.stderr)
    if problems:
        return 1
    if args.list:
        for bitmap in bitmap_table.BITMAPS:
            ids = "/".join(str(i) for i in bitmap.ids)
            print("%-8s %-44s %3dx%-3d x %3d frames = %dx%d" % (
                ids, bitmap.name, bitmap.width, bitmap.height, bitmap.frames,
                bitmap.width, bitmap.height * bitmap.frames))
    if args.preview:
        import preview
        for path in preview.compose_all(args.root, args.preview):
            print("artgen: preview " + path)
    print("artgen: %d bitmaps written and checked" % len(bitmap_table.BITMAPS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
