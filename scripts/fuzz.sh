#!/bin/sh
# Builds the libFuzzer targets with clang into build/fuzz and runs each for a bounded time:
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Targets: midi_map midi_bindings midi_events state_chunk settings_file (all by default). Each run
# starts from the committed seeds in fuzz/corpus/<target>/ and grows a scratch corpus in
# build/fuzz/corpus/<target>/; crash inputs land in build/fuzz/crashes/. Not part of CTest.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets="${*:-midi_map midi_bindings midi_events state_chunk settings_file}"
jobs="$(nproc)"

CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSOVEL_FUZZ=ON -DSOVEL_TESTS=OFF -DSOVEL_TOOLS=OFF >/dev/null
for target in $targets; do
    cmake --build build/fuzz --target "fuzz_$target" -j "$jobs"
done

mkdir -p build/fuzz/crashes
status=0
for target in $targets; do
    corpus="build/fuzz/corpus/$target"
    mkdir -p "$corpus"
    echo "== fuzz_$target for ${seconds}s"
    log="build/fuzz/$target.log"
    if build/fuzz/fuzz/"fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="build/fuzz/crashes/$target-" -print_final_stats=1 \
        "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
        grep -E '^(Done|stat::)' "$log"
    else
        status=1
        tail -n 40 "$log"
    fi
done
exit $status
