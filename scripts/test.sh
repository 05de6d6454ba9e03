#!/bin/sh
# Installs what is missing, builds the 64-bit, 32-bit and ASan+UBSan flavours and runs every
# test of each. Exits non-zero on the first failure.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

for flavour in 64 32 asan; do
    echo "=== build $flavour"
    ./scripts/build.sh "$flavour"
    echo "=== test $flavour"
    (cd "build/$flavour" && ctest --output-on-failure -j "$(nproc)")
done
echo "all tests passed"
