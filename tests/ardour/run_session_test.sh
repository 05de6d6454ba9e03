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
    run_ardour_lua "$phase" 100 "$TEST_DIR/session_test.lua" "$phase" "$ARDOUR_WORK"
done

python3 "$TEST_DIR/check_session_output.py" "$ARDOUR_WORK"
