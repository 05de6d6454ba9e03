#!/bin/sh
# Runs sovel-rt under an X server of its own unless DISPLAY is set; skipped (77) where there is
# neither. -noreset: the server must not reset when the editor's connections close between the
# closing and the reopening of the editor, or the reopening finds no server.
# usage: run_rt.sh SOVEL_RT [OPTIONS...]
set -eu
if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "no display and no xvfb-run: skipped"; exit 77; }
    exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$@"
fi
exec "$@"
