#!/bin/sh
# Redraws every editor bitmap into img/ and checks each file's size against its
# frame count. Arguments go to the generator:
#   --preview out   also composes the whole editor in both views into out/
#   --list          prints every file with its frame size and frame count
set -eu
cd "$(dirname "$0")/.."
# Debian's interpreter carries python3-cairo; another python3 earlier on PATH may not.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$python" tools/artgen/artgen.py "$@"
