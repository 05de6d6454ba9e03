#!/bin/sh
# scripts/install.sh into a temporary prefix and into a fake home: the files land where hosts
# look, the installed module loads, a user's own settings file survives install and uninstall,
# and uninstall leaves the folders exactly as they were before.
# usage: check_install.sh SOURCE_DIR BUILD_DIR SOVEL_HOST WORK_DIR
set -eu
src="$1"
build="$2"
host="$3"
work="$4"
install="$src/scripts/install.sh"

rm -rf "$work"
mkdir -p "$work"
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
# Every path below a folder with its content checksum, to compare trees before and after.
snapshot() { (cd "$1" && find . -print | sort | while read -r p; do
    if [ -f "$p" ]; then echo "$p $(sha256sum < "$p" | cut -d' ' -f1)"; else echo "$p"; fi
done); }
files_in() { (cd "$1" && ls -A | sort | tr '\n' ' '); }

if [ -f "$build/core/sovel_32.so" ]; then bits=32; vst=lib/i386-linux-gnu/vst; else bits=64; vst=lib/vst; fi
module="$build/core/sovel_$bits.so"
expected="Doravo.ini SovelMidiMap.ini sovel_$bits.so "

echo "--- a prefix: install, load, uninstall"
prefix="$work/prefix"
mkdir -p "$prefix/share"
before=$(snapshot "$prefix")
sh "$install" --build "$build" --prefix "$prefix" > out.txt
[ "$(files_in "$prefix/$vst")" = "$expected" ] || fail "installed: $(files_in "$prefix/$vst")"
cmp -s "$module" "$prefix/$vst/sovel_$bits.so" || fail "the installed module differs from the build"
cmp -s "$src/config/Doravo.ini" "$prefix/$vst/Doravo.ini" || fail "Doravo.ini differs"
cmp -s "$src/config/SovelMidiMap.ini" "$prefix/$vst/SovelMidiMap.ini" || fail "SovelMidiMap.ini differs"
[ -x "$prefix/$vst/sovel_$bits.so" ] || fail "the module is not executable"
[ -f "$prefix/share/sovel/install-manifest-$bits.txt" ] || fail "no manifest"
"$host" info "$prefix/$vst/sovel_$bits.so" > info.txt || fail "the host cannot load the installed module"
grep -q '^effect: Sovel$' info.txt || fail "the installed module: $(head -3 info.txt)"
# A second install over the first replaces the files and still uninstalls to nothing.
sh "$install" --build "$build" --prefix "$prefix" > out.txt
grep -q "kept" out.txt && fail "a reinstall kept a file of its own: $(cat out.txt)"
sh "$install" --build "$build" --prefix "$prefix" --uninstall > out.txt
[ "$(snapshot "$prefix")" = "$before" ] || fail "uninstall left: $(snapshot "$prefix")"
# Nothing installed: nothing to do, and no error.
sh "$install" --build "$build" --prefix "$prefix" --uninstall > out.txt
grep -q "nothing to remove" out.txt || fail "uninstall without a manifest: $(cat out.txt)"

echo "--- a prefix with the user's own files in the folder"
mkdir -p "$prefix/$vst"
echo "PresetFolder /mine ; my own" > "$prefix/$vst/Doravo.ini"
echo "another plug-in" > "$prefix/$vst/other.so"
before=$(snapshot "$prefix")
sh "$install" --build "$build" --prefix "$prefix" > out.txt
grep -q "kept your .*/Doravo.ini" out.txt || fail "no word about the kept file: $(cat out.txt)"
grep -q '^PresetFolder /mine' "$prefix/$vst/Doravo.ini" || fail "the user's Doravo.ini was replaced"
grep -q 'Doravo.ini' "$prefix/share/sovel/install-manifest-$bits.txt" &&
    fail "the manifest claims the user's file"
# A default edited after the install is the user's now: uninstall keeps it.
echo "Record cc64" >> "$prefix/$vst/SovelMidiMap.ini"
sh "$install" --build "$build" --prefix "$prefix" --uninstall > out.txt
grep -q "kept .*/SovelMidiMap.ini" out.txt || fail "no word about the edited map: $(cat out.txt)"
[ "$(files_in "$prefix/$vst")" = "Doravo.ini SovelMidiMap.ini other.so " ] ||
    fail "after uninstall: $(files_in "$prefix/$vst")"
grep -q '^PresetFolder /mine' "$prefix/$vst/Doravo.ini" || fail "uninstall touched the user's file"
rm "$prefix/$vst/SovelMidiMap.ini"
[ "$(snapshot "$prefix")" = "$before" ] || fail "uninstall changed the folder: $(snapshot "$prefix")"

echo "--- a fake home: ~/.vst and the manifest in ~/.local/share"
home="$work/home"
mkdir -p "$home"
before=$(snapshot "$home")
HOME="$home" XDG_DATA_HOME="" sh "$install" --build "$build" --user > out.txt
[ "$(files_in "$home/.vst")" = "$expected" ] || fail "in ~/.vst: $(files_in "$home/.vst")"
[ -f "$home/.local/share/sovel/install-manifest-$bits.txt" ] || fail "no manifest in the home"
"$host" info "$home/.vst/sovel_$bits.so" | grep -q '^effect: Sovel$' ||
    fail "the host cannot load the module from ~/.vst"
HOME="$home" XDG_DATA_HOME="" sh "$install" --build "$build" --user --uninstall > out.txt
[ "$(snapshot "$home")" = "$before" ] || fail "uninstall left in the home: $(snapshot "$home")"
# XDG_DATA_HOME moves the manifest.
HOME="$home" XDG_DATA_HOME="$home/data" sh "$install" --build "$build" --user > out.txt
[ -f "$home/data/sovel/install-manifest-$bits.txt" ] || fail "the manifest ignores XDG_DATA_HOME"
HOME="$home" XDG_DATA_HOME="$home/data" sh "$install" --build "$build" --user --uninstall > out.txt
[ "$(snapshot "$home")" = "$before" ] || fail "uninstall left in the home: $(snapshot "$home")"
echo "install: ok"
