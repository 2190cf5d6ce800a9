#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz: clang with AddressSanitizer and UBSan) and runs each for SECONDS
# (default 60) from its seed corpus in fuzz/corpus. New inputs go to a scratch folder, never into the repository.
# Prints one line per target with its number of runs; a crash fails (exit 1) and keeps the input in
# build/fuzz/artifacts/.
# Usage: tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
tools/setup.sh clang-14 libclang-rt-14-dev
cmake --preset fuzz >/dev/null
targets=(settings_file config_chain secured_value)
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz/artifacts
status=0
for target in "${targets[@]}"; do
    mkdir -p "$work/$target"
    log="build/fuzz/fuzz_$target.log"
    if build/fuzz/fuzz/"fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix=build/fuzz/artifacts/ "$work/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$target: ${runs:-?} runs in $seconds s, no crash"
    else
        echo "fuzz_$target: crashed, see $log"
        tail -n 40 "$log"
        status=1
    fi
done
exit $status
