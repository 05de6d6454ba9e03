#!/bin/sh
# Configures and builds one flavour into build/<flavour>:
#   64     Release, x86-64          (sovel_64.so)
#   32     Release, x86 with -m32   (sovel_32.so)
#   asan   x86-64 with ASan+UBSan
#   tsan   x86-64 with TSan
# Extra arguments go to CMake's configure step.
set -eu
cd "$(dirname "$0")/.."
flavour="${1:-64}"
[ $# -gt 0 ] && shift
jobs="$(nproc)"

case "$flavour" in
    64)   set -- -DCMAKE_BUILD_TYPE=Release "$@" ;;
    32)   set -- -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/i686-linux-gnu.cmake" "$@" ;;
    asan) set -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOVEL_SANITIZE=address "$@" ;;
    tsan) set -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOVEL_SANITIZE=thread "$@" ;;
    *) echo "usage: $0 64|32|asan|tsan [cmake args]" >&2; exit 2 ;;
esac

cmake -S . -B "build/$flavour" "$@" >/dev/null
cmake --build "build/$flavour" -j "$jobs"
