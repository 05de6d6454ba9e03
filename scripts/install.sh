#!/bin/sh
# Installs the built plug-in where VST 2 hosts look for it, or removes exactly what an earlier
# run installed.
#
#   scripts/install.sh [--user | --prefix DIR] [--bits 64|32] [--build DIR] [--uninstall]
#
#   (default)     system-wide under /usr/local: /usr/local/lib/vst (64-bit) or
#                 /usr/local/lib/i386-linux-gnu/vst (32-bit); needs root
#   --prefix DIR  the same folders under DIR (DIR/lib/vst, ...)
#   --user        ~/.vst, for the current user only
#   --bits        which module: 64 (default) or 32, taken from build/64 or build/32
#   --build DIR   take the module from this build folder instead (its word size decides)
#   --uninstall   remove what the install recorded in its manifest
#
# The module and the default "Doravo.ini" and "SovelMidiMap.ini" go into one folder. A text file
# of that name already there that this script did not put there, or that was edited since, is
# the user's and stays. The manifest (DATA/sovel/install-manifest-BITS.txt, DATA being
# PREFIX/share or, with --user, $XDG_DATA_HOME) lists every file with its checksum and every
# folder created; --uninstall removes each file that is still as installed and each folder left
# empty, and reports what it kept.
set -eu
cd "$(dirname "$0")/.."

usage()
{
    sed -n '4,13p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

mode=system
prefix=/usr/local
bits=64
build=""
action=install
while [ $# -gt 0 ]; do
    case "$1" in
        --user) mode=user ;;
        --prefix) [ $# -ge 2 ] || usage; mode=prefix; prefix="$2"; shift ;;
        --bits) [ $# -ge 2 ] || usage; bits="$2"; shift ;;
        --build) [ $# -ge 2 ] || usage; build="$2"; shift ;;
        --uninstall) action=uninstall ;;
        -h|--help) usage ;;
        *) echo "install.sh: unknown option $1" >&2; usage ;;
    esac
    shift
done
case "$bits" in 64|32) ;; *) echo "install.sh: --bits takes 64 or 32" >&2; exit 2 ;; esac
if [ -z "$build" ]; then
    build="build/$bits"
elif [ -f "$build/core/sovel_32.so" ] && [ ! -f "$build/core/sovel_64.so" ]; then
    bits=32
elif [ -f "$build/core/sovel_64.so" ]; then
    bits=64
fi

if [ "$mode" = user ]; then
    [ -n "${HOME:-}" ] || { echo "install.sh: HOME is not set" >&2; exit 1; }
    data="${XDG_DATA_HOME:-$HOME/.local/share}"
else
    case "$prefix" in /*) ;; *) prefix="$PWD/$prefix" ;; esac
    data="$prefix/share"
fi
manifest="$data/sovel/install-manifest-$bits.txt"

say() { echo "install.sh: $*"; }

checksum() { sha256sum "$1" | cut -d' ' -f1; }

# The checksum recorded for a path in the manifest; empty when it is not listed.
recorded_sum()
{
    [ -f "$manifest" ] || return 0
    while read -r kind sum path; do
        if [ "$kind" = file ] && [ "$path" = "$1" ]; then
            echo "$sum"
            return 0
        fi
    done < "$manifest"
}

# Creates a folder and its missing parents, recording each one it creates (outermost first).
make_folder()
{
    [ -d "$1" ] && return 0
    make_folder "$(dirname "$1")"
    mkdir "$1"
    echo "dir - $1" >> "$new_manifest"
}

uninstall()
{
    if [ ! -f "$manifest" ]; then
        say "nothing to remove: no manifest at $manifest"
        return 0
    fi
    dirs=""
    while read -r kind sum path; do
        case "$kind" in
            file)
                if [ ! -e "$path" ]; then
                    say "already gone: $path"
                elif [ "$(checksum "$path")" = "$sum" ]; then
                    rm -f "$path"
                    say "removed $path"
                else
                    say "kept $path: it changed since it was installed"
                fi
                ;;
            dir) dirs="$path
$dirs" ;;
        esac
    done < "$manifest"
    rm -f "$manifest"
    rmdir "$(dirname "$manifest")" 2>/dev/null || true
    # Innermost first (the manifest lists them outermost first); only folders left empty go.
    echo "$dirs" | while read -r dir; do
        [ -n "$dir" ] && rmdir "$dir" 2>/dev/null || true
    done
}

install_files()
{
    module="$build/core/sovel_$bits.so"
    if [ ! -f "$module" ]; then
        echo "install.sh: $module is not built; run ./scripts/build.sh $bits first" >&2
        exit 1
    fi
    # cmake's install rules decide what belongs to the plug-in; they run into a staging folder
    # and this script places the result.
    stage=$(mktemp -d "${TMPDIR:-/tmp}/sovel-install.XXXXXX")
    trap 'rm -rf "$stage"' EXIT
    DESTDIR="$stage" cmake --install "$build" --prefix /p --component plugin >/dev/null
    staged=$(find "$stage" -name "sovel_$bits.so" -exec dirname {} \;)
    if [ -z "$staged" ]; then
        echo "install.sh: $build has no install rules; run ./scripts/build.sh $bits again" >&2
        exit 1
    fi
    if [ "$mode" = user ]; then
        dest="$HOME/.vst"
    else
        dest="$prefix/${staged#"$stage/p/"}"
    fi

    new_manifest="$stage/manifest"
    : > "$new_manifest"
    # Folders an earlier install created stay recorded, so a later uninstall still removes them.
    if [ -f "$manifest" ]; then
        grep '^dir ' "$manifest" >> "$new_manifest" || true
    fi
    make_folder "$dest"
    for file in "$staged"/*; do
        name=$(basename "$file")
        target="$dest/$name"
        case "$name" in
            *.so) ;;
            *)
                if [ -e "$target" ] && ! cmp -s "$file" "$target" &&
                    [ "$(checksum "$target")" != "$(recorded_sum "$target")" ]; then
                    say "kept your $target (the new default is not installed)"
                    continue
                fi
                ;;
        esac
        cp "$file" "$target.new.$$"
        chmod 644 "$target.new.$$"
        case "$name" in *.so) chmod 755 "$target.new.$$" ;; esac
        mv -f "$target.new.$$" "$target"
        echo "file $(checksum "$target") $target" >> "$new_manifest"
        say "installed $target"
    done
    make_folder "$(dirname "$manifest")"
    cp "$new_manifest" "$manifest"
    chmod 644 "$manifest"
    say "manifest $manifest"
    if [ "$mode" = user ]; then
        say "Ardour does not scan ~/.vst by default: add $dest under Preferences > Plugins >"
        say "VST > Linux VST2 Path, then rescan."
    fi
}

if [ "$action" = uninstall ]; then
    uninstall
else
    install_files
fi
