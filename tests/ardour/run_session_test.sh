#!/bin/sh
# End-to-end test in a real host: Ardour's headless Lua interpreter on the dummy audio backend
# builds a session around the module, processes audio through it, saves, reopens and processes
# again; check_session_output.py then judges the captured audio and the restored parameters.
#   run_session_test.sh <module.so>
set -eu
SOVEL_MODULE="$(realpath "$1")"
TEST_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$TEST_DIR/ardour_env.sh"

for phase in create reopen; do
    echo "--- ardour: $phase"
    # Ardour's own exit status says nothing about the script; the phase report does.
    timeout -k 10 100 ardour7-lua "$TEST_DIR/session_test.lua" "$phase" "$ARDOUR_WORK" \
        >"$ARDOUR_WORK/$phase.log" 2>&1 || true
    if ! tail -n 1 "$ARDOUR_WORK/$phase.txt" 2>/dev/null | grep -qx done; then
        cat "$ARDOUR_WORK/$phase.log" >&2
        echo "FAIL: the $phase phase did not finish" >&2
        exit 1
    fi
done

python3 "$TEST_DIR/check_session_output.py" "$ARDOUR_WORK"
