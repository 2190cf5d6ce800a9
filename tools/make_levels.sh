#!/usr/bin/env bash
# Makes levels 15 to 40 of assets/config/levels.json again with the level generator, from the settings in
# src/level_generator/levels_15_40.json and a fixed seed; the hand-made levels 1 to 14 stay as they are. The same
# settings and seed give the same file, byte for byte. Prints the generator's report (its own log lines) and the
# difficulty of every level.
# Usage: tools/make_levels.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target level_generator >/dev/null
build/release/src/level_generator/level_generator src/level_generator/levels_15_40.json --seed 6 \
    --config-dir assets/config --output assets/config/levels.json --show-difficulty
