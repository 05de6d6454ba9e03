#!/bin/sh
# Smoke test of the module's editor in a real host: Ardour's full GUI, under its own Xvfb, opens
# a session that records the module's plug-in window as open. The window has to appear with the
# module's own editor inside (a window of another X client, the module's own connection), and
# the editor must not be blank. The screenshot is kept as <picture.png>.
# Skips (exit 77) while the module has no editor: Ardour's scanner reports effFlagsHasEditor.
#   run_editor_test.sh <module.so> <picture.png>
set -eu
SOVEL_MODULE="$(realpath "$1")"
PICTURE="$2"
TEST_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$TEST_DIR/ardour_env.sh"

# Bounds, in seconds, of the waits for Ardour: start-up and session load, then the editor's
# first paint.
WINDOW_WAIT=90
PAINT_WAIT=30

if ! grep -qs 'has_editor="1"' "$XDG_CACHE_HOME"/ardour7/vst/*.v2i; then
    echo "SKIP: the module reports no editor (effFlagsHasEditor clear in Ardour's scan)"
    exit 77
fi

echo "--- ardour: a session with the module's window open"
run_ardour_lua editor 60 "$TEST_DIR/editor_session.lua" "$ARDOUR_WORK"
SESSION_FILE="$ARDOUR_WORK/session/sovel.ardour"
python3 "$TEST_DIR/open_plugin_window.py" "$SESSION_FILE" Looper Sovel

# The GUI's configuration: dummy backend started without asking; the marker file stands for
# "been here before", so the first-run wizard stays away.
cp "$TEST_DIR/gui_config.xml" "$XDG_CONFIG_HOME/ardour7/config"
touch "$XDG_CONFIG_HOME/ardour7/.a7"

echo "--- X server"
mkfifo "$ARDOUR_WORK/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$ARDOUR_WORK/display" \
    >"$ARDOUR_WORK/xvfb.log" 2>&1 &
ARDOUR_BACKGROUND_PIDS="$!"
# Xvfb writes its display number once it accepts clients, or closes the pipe when it fails.
display="$(timeout 30 head -n 1 "$ARDOUR_WORK/display" || true)"
if [ -z "$display" ]; then
    cat "$ARDOUR_WORK/xvfb.log" >&2
    echo "FAIL: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$display"

echo "--- ardour: the GUI on $DISPLAY"
timeout -k 10 $((WINDOW_WAIT + PAINT_WAIT + 30)) ardour -a -n "$SESSION_FILE" \
    >"$ARDOUR_WORK/gui.log" 2>&1 &
ARDOUR_BACKGROUND_PIDS="$! $ARDOUR_BACKGROUND_PIDS"

fail_with_gui()
{
    xwininfo -root -tree >"$ARDOUR_WORK/windows.txt" 2>&1 || true
    cat "$ARDOUR_WORK/gui.log" "$ARDOUR_WORK/windows.txt" >&2
    echo "FAIL: $1" >&2
    exit 1
}

# Ardour names the plug-in window "<track>: <plug-in> (by <maker>) [VST]".
plugin_window=""
waited=0
while [ -z "$plugin_window" ]; do
    [ "$waited" -lt "$WINDOW_WAIT" ] || fail_with_gui "Ardour did not open the module's window"
    sleep 1
    waited=$((waited + 1))
    plugin_window="$(xwininfo -root -tree 2>/dev/null \
        | sed -n 's/^ *\(0x[0-9a-f]*\) "Looper: Sovel .*\[VST\]".*/\1/p' | head -n 1)"
done
echo "the module's window $plugin_window appeared after ${waited}s"

# The editor is the outermost window inside the plug-in window that belongs to another X client:
# X resource ids carry the client in the bits above 0x1fffff.
editor_window()
{
    xwininfo -tree -id "$plugin_window" 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' \
        | while read -r window; do
            if [ $((window >> 21)) -ne $((plugin_window >> 21)) ]; then
                echo "$window"
                break
            fi
        done
}

screenshot="$ARDOUR_WORK/editor.xwd"
waited=0
while :; do
    editor="$(editor_window)"
    if [ -n "$editor" ] && xwd -id "$editor" -silent >"$screenshot" 2>/dev/null \
        && python3 "$TEST_DIR/check_editor_screenshot.py" "$screenshot" "$PICTURE" \
            >"$ARDOUR_WORK/check.log" 2>&1; then
        cat "$ARDOUR_WORK/check.log"
        exit 0
    fi
    if [ "$waited" -ge "$PAINT_WAIT" ]; then
        [ -n "$editor" ] || fail_with_gui "no editor window of the module inside $plugin_window"
        cat "$ARDOUR_WORK/check.log" >&2
        fail_with_gui "the editor $editor stayed blank for ${PAINT_WAIT}s"
    fi
    sleep 1
    waited=$((waited + 1))
done
