#!/bin/sh
# Installs every Debian package the build, the tests and the tools need.
# Idempotent; runs apt only when something is missing. Needs root (or sudo).
set -eu

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES="
  build-essential cmake pkgconf g++-multilib dpkg-dev
  clang-14 libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev libx11-dev libxext-dev libxtst-dev libcairo2-dev libfreetype-dev libfontconfig-dev
  libpng-dev:i386 zlib1g-dev:i386 libx11-dev:i386 libxext-dev:i386 libxtst-dev:i386 libcairo2-dev:i386
  libfreetype-dev:i386 libfontconfig-dev:i386
  libsndfile1-dev libsndfile1-dev:i386
  libzstd-dev libzstd-dev:i386
  xvfb xauth x11-apps fonts-liberation
  valgrind
  python3 python3-cairo
  dpf-plugins-vst
  ardour
"

missing=""
for p in $PACKAGES; do
    case "$p" in *:*) q="$p" ;; *) q="$p:amd64" ;; esac
    if ! dpkg-query -W -f='${Status}\n' "$q" 2>/dev/null | grep -q "install ok installed"; then
        if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $p"
        fi
    fi
done

if [ -z "$missing" ]; then
    echo "install-deps: everything is installed"
    exit 0
fi

echo "install-deps: installing:$missing"
dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-remove $missing
