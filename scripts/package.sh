#!/bin/sh
# Builds the Debian packages from built trees: sovel_<version>_amd64.deb from build/64 and
# sovel_<version>_i386.deb from build/32 (or from the trees given with --build).
#
#   scripts/package.sh [--build DIR]... [--out DIR]      (default out: out/deb)
#
# The files are what `cmake --install --prefix /usr` installs (the module with its two default
# ini files in /usr/lib/vst, or /usr/lib/i386-linux-gnu/vst for the 32-bit module, and the
# manual with its pictures in /usr/share/doc/sovel). Depends comes from dpkg-shlibdeps on the
# module, so it names exactly the libraries the module links. Both packages are Multi-Arch: same,
# so a machine can hold the 64-bit and the 32-bit module at once (the manual is the same file in
# both, as Multi-Arch: same allows).
set -eu
cd "$(dirname "$0")/.."

builds=""
out=out/deb
while [ $# -gt 0 ]; do
    case "$1" in
        --build) [ $# -ge 2 ] || exit 2; builds="$builds $2"; shift ;;
        --out) [ $# -ge 2 ] || exit 2; out="$2"; shift ;;
        *) sed -n '5p' "$0" | sed 's/^# *//' >&2; exit 2 ;;
    esac
    shift
done
[ -n "$builds" ] || builds="build/64 build/32"
mkdir -p "$out"

maintainer="${SOVEL_MAINTAINER:-Sovel developers <sovel@example.invalid>}"

package()
{
    build="$1"
    if [ -f "$build/core/sovel_64.so" ]; then
        bits=64; arch=amd64
    elif [ -f "$build/core/sovel_32.so" ]; then
        bits=32; arch=i386
    else
        echo "package.sh: no module in $build; run ./scripts/build.sh first" >&2
        exit 1
    fi
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    work=$(mktemp -d "${TMPDIR:-/tmp}/sovel-deb.XXXXXX")
    root="$work/root"

    for component in plugin doc; do
        DESTDIR="$root" cmake --install "$build" --prefix /usr --component "$component" >/dev/null
    done
    module=$(find "$root" -name "sovel_$bits.so")
    [ -n "$module" ] || { echo "package.sh: $build installs no module" >&2; exit 1; }
    # Debian ships shared objects stripped and not executable.
    strip --strip-unneeded "$module"
    find "$root" -type d -exec chmod 755 {} +
    find "$root" -type f -exec chmod 644 {} +

    # dpkg-shlibdeps works inside a source tree; a minimal one is enough.
    mkdir -p "$work/src/debian"
    printf 'Source: sovel\n\nPackage: sovel\nArchitecture: any\n' > "$work/src/debian/control"
    depends=$(cd "$work/src" && dpkg-shlibdeps -O "$module" 2>/dev/null |
        sed -n 's/^shlibs:Depends=//p')
    [ -n "$depends" ] || { echo "package.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

    mkdir -p "$root/DEBIAN"
    (cd "$root" && find usr -type f | sort | xargs md5sum) > "$root/DEBIAN/md5sums"
    chmod 644 "$root/DEBIAN/md5sums"
    cat > "$root/DEBIAN/control" <<EOF
Package: sovel
Version: $version
Architecture: $arch
Multi-Arch: same
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Section: sound
Priority: optional
Depends: $depends
Recommends: fonts-liberation, zenity
Suggests: ardour
Description: live-looping VST 2 plug-in
 Sovel records its stereo input into four tracks of layered loops: overdub,
 replace, undo and redo, multiply and divide, reverse and ping-pong, rates
 from half to double speed, feedback per layer, mute and solo, and four
 stereo output buses. Every control is a host parameter and can be bound to
 MIDI controllers and notes through a map file.
 .
 This package holds the $bits-bit module for $bits-bit VST 2 hosts, with the
 default settings file and MIDI map beside it, and the performer's manual
 in /usr/share/doc/sovel.
EOF
    deb="$out/sovel_${version}_$arch.deb"
    dpkg-deb --root-owner-group --build "$root" "$deb" >/dev/null
    rm -rf "$work"
    echo "$deb"
}

for build in $builds; do
    package "$build"
done
