#!/bin/sh
# sovel-host's editor command end to end with a third-party editor: the window opens at the
# plug-in's size, a drag on a slider reaches the plug-in (it reports automation back) while
# audio runs on a second thread, and the screenshot is a PNG. Runs under Xvfb; skipped (77) where there is no display.
# usage: check_editor.sh SOVEL_HOST WORK_DIR
set -eu
host="$1"
dir="$2"
eq=/usr/lib/vst/3BandEQ-vst.so
[ -f "$eq" ] || { echo "missing $eq: run scripts/install-deps.sh" >&2; exit 1; }
mkdir -p "$dir"
cd "$dir"
set -- "$host"
if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "no display and no xvfb-run: skipped"; exit 77; }
    set -- xvfb-run -a -s "-screen 0 1024x768x24" "$host"
fi
rm -f shot.png automation.txt
# The "Low" slider's knob sits near (80, 140); dragging it up raises the low band.
out=$("$@" editor "$eq" --seconds 1 --screenshot shot.png --drag 80,140,80,60 \
    --automation-out automation.txt --audio --signal sine)
echo "$out"
echo "$out" | grep -q '^editor width=392 height=372$' || { echo "FAIL: editor size" >&2; exit 1; }
echo "$out" | grep -q '^audio frames=[1-9]' || { echo "FAIL: no audio processed" >&2; exit 1; }
grep -q ' automate 0 ' automation.txt || { echo "FAIL: the drag did not reach the plug-in" >&2; exit 1; }
[ "$(head -c 8 shot.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    { echo "FAIL: no PNG screenshot" >&2; exit 1; }
echo "editor: ok"
