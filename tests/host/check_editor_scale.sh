#!/bin/sh
# The real editor at its three sizes, through the host tool under Xvfb: the size the screen's
# density chooses, the EditorScale setting beside the module and in the user's folder (which
# wins), and clicks and drags at 200 % window pixels reaching the same parameters, with the
# same final values, as at 100 %.
# usage: check_editor_scale.sh SOVEL_HOST MODULE WORK_DIR
set -eu
host="$1"
module="$2"
work="$3"
command -v xvfb-run > /dev/null || { echo "no xvfb-run: skipped"; exit 77; }
rm -rf "$work"
mkdir -p "$work/module" "$work/config/sovel"
cd "$work"
cp "$module" module/
copy="$work/module/$(basename "$module")"
export XDG_CONFIG_HOME="$work/config"

fail() { echo "FAIL: $*" >&2; exit 1; }
# editor DPI [host options...]: the host's report of the editor's size
editor()
{
    dpi="$1"
    shift
    xvfb-run -a -s "-screen 0 1600x1400x24 -dpi $dpi" "$host" editor "$copy" --seconds 0.3 "$@"
}
size() { editor "$@" | sed -n 's/^editor width=\([0-9]*\) height=\([0-9]*\)$/\1x\2/p'; }

for case in 96:720x650 144:1080x975 192:1440x1300; do
    got=$(size "${case%%:*}")
    [ "$got" = "${case#*:}" ] || fail "at ${case%%:*} dpi the editor is $got, not ${case#*:}"
done
echo "EditorScale 150" > module/Doravo.ini
[ "$(size 192)" = 1080x975 ] || fail "EditorScale beside the module: $(size 192)"
echo "EditorScale 100 ; the user's own" > config/sovel/Doravo.ini
[ "$(size 192)" = 720x650 ] || fail "the user's EditorScale does not win: $(size 192)"

# The record button (600, 530) and a drag 20 pixels up the Level knob, at 100 % and at 200 %.
# Parameter, and the last value the host was told for it.
finals() { awk '$2 == "automate" { last[$3] = $4 } END { for (p in last) print p, last[p] }' "$1" | sort; }
echo "EditorScale 100" > config/sovel/Doravo.ini
editor 96 --click 600,530 --drag 138,548,138,528 --automation-out at100.txt > /dev/null
echo "EditorScale 200" > config/sovel/Doravo.ini
editor 96 --click 1200,1060 --drag 276,1096,276,1056 --automation-out at200.txt > /dev/null
[ -n "$(finals at100.txt)" ] || fail "the clicks at 100 % reached nothing"
[ "$(finals at100.txt)" = "$(finals at200.txt)" ] ||
    fail "at 200 %: $(finals at200.txt | tr '\n' ' '), at 100 %: $(finals at100.txt | tr '\n' ' ')"
echo "editor scale: ok"
