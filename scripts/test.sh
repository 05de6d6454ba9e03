#!/bin/sh
# Installs what is missing, builds the 64-bit, 32-bit and ASan+UBSan flavours and runs every
# test of each, builds the Debian packages, then the threads test of the TSan flavour.
# Exits non-zero on the first failure.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

# Every process the tests start (test programs, the host tool, scripts) shares one leak
# suppression list for the system libraries' process-wide caches.
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

for flavour in 64 32 asan; do
    echo "=== build $flavour"
    ./scripts/build.sh "$flavour"
    echo "=== test $flavour"
    (cd "build/$flavour" && ctest --output-on-failure -j "$(nproc)")
done
# The Debian packages of both word sizes (out/deb/), and the 64-bit one installed for real by
# apt and removed again (as root only: CI's fresh machine).
echo "=== packages"
debs=$(./scripts/package.sh)
echo "$debs"
sh tests/install/check_apt_install.sh "$(echo "$debs" | grep '_amd64\.deb$')" \
    build/64/tools/sovel-host/sovel-host
# The thread-sanitizer flavour builds only the threads test and runs the tests labelled tsan.
echo "=== build tsan"
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOVEL_SANITIZE=thread >/dev/null
cmake --build build/tsan --target test_hardening_tsan -j "$(nproc)"
echo "=== test tsan"
(cd build/tsan && ctest -L tsan --output-on-failure)
# Every fuzz target runs for a bounded time from its committed seeds; a crash fails the run.
echo "=== fuzz"
./scripts/fuzz.sh 30
echo "all tests passed"
