#!/bin/sh
# Musical time in a real host: Ardour's headless Lua interpreter on the dummy backend plays a
# session at its default 120 BPM with Record automated off the grid and Quantize at "Beat";
# check_quantize_output.py then checks that the take landed on the beats, to the sample.
#   run_quantize_test.sh <module.so>
set -eu
SOVEL_MODULE="$(realpath "$1")"
TEST_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$TEST_DIR/ardour_env.sh"

echo "--- ardour: quantize"
timeout -k 10 100 ardour7-lua "$TEST_DIR/quantize_test.lua" "$ARDOUR_WORK" \
    >"$ARDOUR_WORK/quantize.log" 2>&1 || true
if ! tail -n 1 "$ARDOUR_WORK/quantize.txt" 2>/dev/null | grep -qx done; then
    cat "$ARDOUR_WORK/quantize.log" >&2
    echo "FAIL: the quantize session did not finish" >&2
    exit 1
fi
python3 "$TEST_DIR/check_quantize_output.py" "$ARDOUR_WORK"
