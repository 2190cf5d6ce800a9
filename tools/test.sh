#!/usr/bin/env bash
# Set-up, build and every test: Release, then Debug with AddressSanitizer and UBSan.
# Usage: tools/test.sh [release|asan ...]   (default: release asan)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(release asan)
jobs=$(nproc)
for preset in "${presets[@]}"; do
    echo "== ${preset}: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== ${preset}: tests"
    ctest --preset "$preset" -j "$jobs"
done
