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
run_ardour_lua quantize 100 "$TEST_DIR/quantize_test.lua" "$ARDOUR_WORK"
python3 "$TEST_DIR/check_quantize_output.py" "$ARDOUR_WORK"
