#!/usr/bin/env python3
"""Draws every bitmap of the editor into img/ and checks what it wrote.

Usage: artgen.py [--root DIR] [--preview OUTDIR]

Each PNG holds its frames stacked vertically, so its height is frames x frame
height; the editor picks frame round(value x (frames - 1)). Every bitmap is
drawn at each editor scale: 100 % into img/, the others into img/<percent>/,
where a frame is round(size x scale) pixels on each side, so the editor can
find frame k at k x that height. After writing, the files are read back and
the run fails if any id of the editor's table is missing or any file has the
wrong size.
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

# The editor's scales in percent (gui/EditorScale.h has the same list).
SCALES = (100, 150, 200)


def scaled(size, scale):
    """A size in pixels at scale percent, rounded half up as the editor rounds."""
    return (size * scale + 50) // 100


def path_at(root, bitmap, scale):
    if scale == 100:
        return os.path.join(root, bitmap.name)
    folder, name = os.path.split(bitmap.name)
    return os.path.join(root, folder, str(scale), name)


def render(bitmap, scale=100):
    """Paints all frames of one bitmap at scale percent into a fresh ARGB surface."""
    width, height = scaled(bitmap.width, scale), scaled(bitmap.height, scale)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height * bitmap.frames)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    for frame in range(bitmap.frames):
        ctx.save()
        ctx.translate(0, frame * height)
        ctx.rectangle(0, 0, width, height)
        ctx.clip()
        ctx.scale(width / bitmap.width, height / bitmap.height)
        bitmap.painter(ctx, bitmap.width, bitmap.height, frame, bitmap.frames)
        ctx.restore()
    surface.flush()
    return surface


def write_all(root):
    for scale in SCALES:
        for bitmap in bitmap_table.BITMAPS:
            path = path_at(root, bitmap, scale)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            render(bitmap, scale).write_to_png(path)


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
        for scale in SCALES:
            path = path_at(root, bitmap, scale)
            if not os.path.isfile(path):
                problems.append("id %d: %s was not written" % (rid, path))
                continue
            image = cairo.ImageSurface.create_from_png(path)
            height = scaled(bitmap.height, scale)
            want = (scaled(bitmap.width, scale), height * bitmap.frames)
            have = (image.get_width(), image.get_height())
            if have != want:
                problems.append("id %d: %s is %dx%d, want %dx%d (%d frames of %d)"
                                % (rid, path, have[0], have[1], want[0], want[1],
                                   bitmap.frames, height))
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
    print("artgen: %d bitmaps written and checked at %s %%" % (
        len(bitmap_table.BITMAPS), ", ".join(str(scale) for scale in SCALES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
