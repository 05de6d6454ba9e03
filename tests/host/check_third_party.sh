#!/bin/sh
# sovel-host against plug-ins from Debian's dpf-plugins-vst package: a three-band EQ whose
# "Master" gain at -6 dB must halve a sine, and a synth that must sound only after a note.
# usage: check_third_party.sh SOVEL_HOST WORK_DIR
set -eu
host="$1"
dir="$2"
eq=/usr/lib/vst/3BandEQ-vst.so
synth=/usr/lib/vst/Kars-vst.so
for plugin in "$eq" "$synth"; do
    if [ ! -f "$plugin" ]; then
        echo "missing $plugin: run scripts/install-deps.sh" >&2
        exit 1
    fi
done
mkdir -p "$dir"
cd "$dir"

fail() { echo "FAIL: $*" >&2; exit 1; }
# field NAME LINE: the value of NAME=... in one line of the host's output
field() { echo "$2" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
# within VALUE LOW HIGH
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

info=$("$host" info "$eq")
echo "$info" | grep -q '^params: 6$' || fail "EQ parameter count: $info"
echo "$info" | grep -q '^param 3 name=Master label=dB display=0' || fail "EQ Master parameter: $info"

# Master spans -24..+24 dB, so the normalized 0.375 is -6 dB: half the amplitude.
echo "0 set master 0.375   # looked up case-insensitively" > eq.txt
for precision in "" "--block 100"; do
    out=$("$host" render "$eq" --signal sine:1000:0.5 --seconds 1 --script eq.txt --out eq $precision)
    bus=$(echo "$out" | grep '^bus=1 ')
    ratio=$(awk -v p="$(field peak "$bus")" 'BEGIN { print p / 0.5 }')
    within "$ratio" 0.498 0.504 || fail "-6 dB gave a ratio of $ratio ($bus)"
    [ -s eq-bus1.wav ] || fail "no output file"
done

# Kars is an instrument: silent without notes, sounding after a note-on.
out=$("$host" render "$synth" --signal silence --seconds 1)
within "$(field peak "$(echo "$out" | grep '^bus=1 ')")" 0 0 || fail "the synth sounds without a note: $out"
printf '0.1 midi 0x90 57 110\n0.6 midi 0x80 57 0\n' > notes.txt
out=$("$host" render "$synth" --signal silence --seconds 1 --script notes.txt)
within "$(field rms "$(echo "$out" | grep '^bus=1 ')")" 0.01 10 || fail "the synth stays silent after a note: $out"
echo "third-party plug-ins: ok"
