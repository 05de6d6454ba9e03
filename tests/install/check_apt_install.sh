#!/bin/sh
# The real thing, for CI (a fresh machine, run as root): apt installs the 64-bit package with
# its dependencies, the host tool loads the module from /usr/lib/vst, and apt removes it without
# a trace. Skipped when not root, or when a sovel package is installed already (not ours to
# touch).
# usage: check_apt_install.sh DEB SOVEL_HOST
set -eu
deb=$(readlink -f "$1")
host="$2"
module=/usr/lib/vst/sovel_64.so

if [ "$(id -u)" -ne 0 ]; then
    echo "apt install: skipped (not root)"
    exit 0
fi
if dpkg-query -W -f='${Status}\n' sovel 2>/dev/null | grep -q installed; then
    echo "apt install: skipped (a sovel package is installed already)"
    exit 0
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
apt() { DEBIAN_FRONTEND=noninteractive apt-get -y -o DPkg::Lock::Timeout=300 "$@"; }
log=$(mktemp)
# However the checks end, the package goes again.
trap 'apt purge sovel > /dev/null 2>&1 || true; rm -f "$log"' EXIT

apt install "$deb" > "$log" 2>&1 || fail "apt install: $(tail -5 "$log")"
dpkg -L sovel | grep -qx "$module" || fail "dpkg -L sovel lacks $module"
"$host" info "$module" | grep -q '^effect: Sovel$' || fail "the host cannot load $module"
apt purge sovel > "$log" 2>&1 || fail "apt purge: $(tail -5 "$log")"
[ ! -e "$module" ] || fail "$module is still there after removal"
[ -z "$(dpkg-query -W -f='${Status}' sovel 2>/dev/null | grep installed)" ] ||
    fail "dpkg still lists sovel"
echo "apt install: ok"
