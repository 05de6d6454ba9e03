# Sourced by the Ardour test drivers. Gives Ardour a private, throw-away world in a temp folder:
# its own configuration and cache (so no setting of the machine or of an earlier run leaks in,
# and the plug-in search path is taken from LXVST_PATH, which Ardour reads only on its very
# first start), the module copied into its own plug-in folder and scanned, and the test's Lua
# processors installed. Expects SOVEL_MODULE and TEST_DIR; sets ARDOUR_WORK.
# The folder is removed when the driver exits, however it exits, unless SOVEL_KEEP_ARDOUR_WORK
# is set (for looking into a failure).

ARDOUR_LIB=/usr/lib/ardour7
ARDOUR_SCANNER="$ARDOUR_LIB/ardour-vst-scanner"

ARDOUR_WORK="$(mktemp -d "${TMPDIR:-/tmp}/sovel-ardour.XXXXXX")"
# Processes a driver starts in the background add their ids here; they are ended on exit.
ARDOUR_BACKGROUND_PIDS=""
ardour_cleanup()
{
    for pid in $ARDOUR_BACKGROUND_PIDS; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $ARDOUR_BACKGROUND_PIDS; do
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "${SOVEL_KEEP_ARDOUR_WORK:-}" ]; then
        echo "kept $ARDOUR_WORK" >&2
    else
        rm -rf "$ARDOUR_WORK"
    fi
}
trap ardour_cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

export HOME="$ARDOUR_WORK/home"
export XDG_CONFIG_HOME="$ARDOUR_WORK/config"
export XDG_CACHE_HOME="$ARDOUR_WORK/cache"
export XDG_DATA_HOME="$ARDOUR_WORK/data"
export LXVST_PATH="$ARDOUR_WORK/vst"
unset VST_PATH VST3_PATH LADSPA_PATH
mkdir -p "$HOME" "$XDG_CONFIG_HOME/ardour7/scripts" "$LXVST_PATH"

cp "$TEST_DIR/test_signal.lua" "$TEST_DIR/test_capture.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"

# Ardour runs plug-ins only from its scan cache, and trusts a cache entry only when the entry
# is strictly newer (whole seconds) than the module file. The copy gets a fixed old time so the
# entry the scanner writes now is always newer.
SOVEL_COPY="$LXVST_PATH/$(basename "$SOVEL_MODULE")"
cp "$SOVEL_MODULE" "$SOVEL_COPY"
touch -d '2001-01-01 00:00:00' "$SOVEL_COPY"
if ! LD_LIBRARY_PATH="$ARDOUR_LIB" timeout 60 "$ARDOUR_SCANNER" -q -f "$SOVEL_COPY"; then
    echo "FAIL: Ardour's VST scanner rejected $SOVEL_COPY" >&2
    exit 1
fi
find "$XDG_CACHE_HOME/ardour7/vst" -name '*.v2i' -exec touch {} +
if ! grep -qs 'VST2Info' "$XDG_CACHE_HOME"/ardour7/vst/*.v2i; then
    echo "FAIL: no scan cache entry for $SOVEL_COPY" >&2
    exit 1
fi

# Runs one script in Ardour's headless Lua interpreter, whose exit status says nothing about the
# script: the run went through only if the report <name>.txt ends with "done". Its output goes
# to <name>.log, shown on failure.
#   run_ardour_lua <name> <timeout seconds> <script> [arguments]
run_ardour_lua()
{
    name="$1"
    seconds="$2"
    shift 2
    timeout -k 10 "$seconds" ardour7-lua "$@" >"$ARDOUR_WORK/$name.log" 2>&1 || true
    if ! tail -n 1 "$ARDOUR_WORK/$name.txt" 2>/dev/null | grep -qx done; then
        cat "$ARDOUR_WORK/$name.log" >&2
        echo "FAIL: the $name run of Ardour's Lua interpreter did not finish" >&2
        exit 1
    fi
}
