#!/usr/bin/env bash
# A long soak under AddressSanitizer and UBSan: builds the asan preset and plays LEVELS level attempts (default
# 1000) with the soak runner's scripted player from a fresh save, then prints the runner's summary line. Any
# sanitizer report, and any level that got stuck, ends the run with a failure. Too long for CI; run it before a
# release.
# Usage: tools/soak.sh [LEVELS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-1000}
seed=${2:-1}
tools/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target boat_rescue_soak
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy
start=$(date +%s)
status=0
build/asan/app/boat_rescue_soak --levels "$levels" --seed "$seed" 2>build/asan/soak.log || status=$?
echo "soak took $(($(date +%s) - start)) s under ASan/UBSan; progress lines in build/asan/soak.log"
if [ "$status" -eq 2 ]; then grep '^stuck:' build/asan/soak.log; fi
exit "$status"
