#!/bin/sh
# The main job in one command: installs what is missing, builds the 64-bit flavour and plays the
# demo performance (tools/sovel-host/demo/performance.txt) through build/64/core/sovel_64.so
# with the project's own host. Writes to out/demo/: one WAV and one waveform PNG per output
# bus, the plug-in's report and, when a display (or Xvfb) is available, an editor screenshot.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh 64

host=build/64/tools/sovel-host/sovel-host
module=build/64/core/sovel_64.so
demo=tools/sovel-host/demo
out=out/demo
if [ ! -f "$module" ]; then
    echo "demo: $module does not exist: the plug-in module has not been built (core/ has no sources yet)" >&2
    exit 1
fi
mkdir -p "$out"
rm -f "$out"/*

"$host" info "$module" >"$out/info.txt"
# A module built before the looper's parameters exist cannot follow the performance: the input
# still goes through it, so the rest of the chain can be heard and seen.
script="--script $demo/performance.txt"
if grep -q '^param 14 name=Record ' "$out/info.txt"; then
    echo "demo: rendering the performance through $module"
else
    echo "demo: $module has no looper parameters yet: rendering the input through it without the performance"
    script=""
fi
# Double precision: the module's own sample format, so the WAVs hold exactly what it made.
# shellcheck disable=SC2086 # $script is two words or none
"$host" render "$module" --signal groove --seconds 42 --tail 2 --rate 44100 --block 512 \
    --double --io 2-4 $script --out "$out/sovel-demo" --png \
    --automation-out "$out/automation.txt" >"$out/levels.txt"
cat "$out/levels.txt"

# The editor, with a short take running on the audio thread, grabbed after four seconds.
editor_script=""
[ -z "$script" ] || editor_script="--script $demo/editor.txt"
editor() {
    # shellcheck disable=SC2086 # $editor_script is two words or none
    "$@" "$host" editor "$module" --seconds 4 --audio --signal groove $editor_script \
        --screenshot "$out/editor.png" >"$out/editor.txt"
}
screenshot=""
if ! grep -q '^flags: .*HasEditor' "$out/info.txt"; then
    echo "demo: $module has no editor yet: no screenshot"
elif [ -n "${DISPLAY:-}" ]; then
    editor && screenshot="$out/editor.png" || echo "demo: the editor failed"
elif command -v xvfb-run >/dev/null; then
    editor xvfb-run -a -s "-screen 0 1024x768x24" && screenshot="$out/editor.png" || echo "demo: the editor failed"
elif command -v Xvfb >/dev/null; then
    Xvfb :97 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    editor env DISPLAY=:97 && screenshot="$out/editor.png" || echo "demo: the editor failed"
    kill "$xvfb"
else
    echo "demo: no display and no Xvfb: no editor screenshot"
fi
if [ -n "$screenshot" ]; then echo "demo: editor screenshot: $screenshot"; fi

echo
echo "demo: done. Files in $out/:"
for f in "$out"/*; do echo "  $f"; done
