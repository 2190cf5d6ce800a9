#!/usr/bin/env bash
# Set-up, a Release build, then the game: a window when a display is there, headless otherwise.
# Any arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target boat_rescue_game
exec build/release/app/boat_rescue_game "$@"
