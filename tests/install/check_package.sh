#!/bin/sh
# scripts/package.sh on this build tree: the package's name, fields and file list; Depends names
# exactly the Debian packages of the libraries the module links; dpkg installs it into an empty
# root and removes it again; the installed module loads in the host tool; and, for the 64-bit
# package when Ardour is there, Ardour scans the folder the package uses and accepts the module.
# usage: check_package.sh SOURCE_DIR BUILD_DIR SOVEL_HOST WORK_DIR
set -eu
src="$1"
build="$2"
host="$3"
work="$4"

rm -rf "$work"
mkdir -p "$work"
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

if [ -f "$build/core/sovel_32.so" ]; then
    bits=32; arch=i386; vst=usr/lib/i386-linux-gnu/vst
else
    bits=64; arch=amd64; vst=usr/lib/vst
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$(sh "$src/scripts/package.sh" --build "$build" --out "$work/deb")
[ "$deb" = "$work/deb/sovel_${version}_$arch.deb" ] || fail "package file name: $deb"

echo "--- control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = sovel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Multi-Arch)" = same ] || fail "Multi-Arch: $(field Multi-Arch)"

echo "--- file list"
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' | grep -v '/$' | sort > files.txt
cat > expected.txt <<LIST
-rw-r--r-- root/root ./$vst/Doravo.ini
-rw-r--r-- root/root ./$vst/SovelMidiMap.ini
-rw-r--r-- root/root ./$vst/sovel_$bits.so
LIST
# The manual and every picture it shows.
for f in manual.md $(grep -o '](\([^)]*\.png\))' "$src/docs/manual.md" | sed 's/^](//; s/)$//'); do
    echo "-rw-r--r-- root/root ./usr/share/doc/sovel/$f"
done >> expected.txt
sort -u -o expected.txt expected.txt
diff expected.txt files.txt || fail "the package's files differ from the list above"

echo "--- Depends: one package per library the module links, and nothing else"
depends=$(field Depends)
# The package that holds each library the loader resolves for the module, without architecture.
for lib in $(readelf -d "$build/core/sovel_$bits.so" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p'); do
    path=$(ldd "$build/core/sovel_$bits.so" | awk -v l="$lib" '$1 == l && $3 ~ /^\// { print $3 }')
    [ -n "$path" ] || path=$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
    [ -n "$path" ] || fail "cannot resolve $lib"
    pkg=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path") ||
        fail "no package holds $path"
    echo "${pkg%%:*}" | sed 's/:.*//'
done | sort -u > needed.txt
echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | sort -u > declared.txt
diff needed.txt declared.txt || fail "Depends ($depends) does not match the linked libraries"
# Every dependency carries a version where the library's symbols need one.
echo "$depends" | grep -q 'libc6 (>= ' || fail "libc6 without a version: $depends"

echo "--- dpkg into an empty root: install, load, remove"
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: > "$root/var/lib/dpkg/status"
if [ "$arch" != "$(dpkg --print-architecture)" ]; then
    dpkg --root="$root" --add-architecture "$arch"
fi
# The empty root has none of the libraries; their presence is this machine's business.
dpkg --root="$root" --force-depends -i "$deb" > dpkg.txt 2>&1 || fail "dpkg -i: $(cat dpkg.txt)"
dpkg --root="$root" -s sovel | grep -q '^Status: install ok installed' || fail "not installed"
"$host" info "$root/$vst/sovel_$bits.so" > info.txt || fail "the host cannot load the installed module"
grep -q '^effect: Sovel$' info.txt || fail "the installed module: $(head -3 info.txt)"
dpkg --root="$root" -r sovel > dpkg.txt 2>&1 || fail "dpkg -r: $(cat dpkg.txt)"
[ ! -e "$root/usr" ] || fail "removal left: $(find "$root/usr")"

echo "--- apt would install it here (dependencies resolvable)"
if command -v apt-get > /dev/null; then
    apt-get -s install "$deb" > apt.txt 2>&1 || fail "apt-get -s: $(tail -5 apt.txt)"
    grep -q "^Inst sovel" apt.txt || fail "apt-get -s: $(tail -5 apt.txt)"
fi

echo "--- Ardour scans the package's folder and accepts the module"
lua=$(command -v ardour7-lua || true)
scanner=/usr/lib/ardour7/ardour-vst-scanner
if [ "$bits" = 64 ] && [ -n "$lua" ] && [ -x "$scanner" ]; then
    dpkg-deb -x "$deb" "$work/extracted"
    # A fresh Ardour configuration: the default Linux VST path, no LXVST_PATH.
    (
        export HOME="$work/ardour/home" XDG_CONFIG_HOME="$work/ardour/config"
        export XDG_CACHE_HOME="$work/ardour/cache"
        unset LXVST_PATH VST_PATH
        mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
        echo 'print("lxvst-path=" .. ARDOUR.config():get_plugin_path_lxvst())' > path.lua
        timeout 60 "$lua" path.lua > path.txt 2>&1 || true
        grep '^lxvst-path=' path.txt | tr '=:' '\n\n' | grep -qx "/$vst" ||
            fail "Ardour's default Linux VST path lacks /$vst: $(grep lxvst-path path.txt)"
        LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$scanner" -q -f \
            "$work/extracted/$vst/sovel_$bits.so" || fail "Ardour's scanner rejected the module"
        grep -qs 'Sovel' "$XDG_CACHE_HOME"/ardour7/vst/*.v2i || fail "no scan entry for Sovel"
    )
else
    echo "skipped: no 64-bit package or no Ardour"
fi
echo "package: ok"
