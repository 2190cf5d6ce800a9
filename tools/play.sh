#!/usr/bin/env bash
# Set-up, a Release build, then the game: a window when a display is there, headless otherwise.
# Any arguments go to the game; --help prints them at once, without setting up or building anything.
set -euo pipefail
cd "$(dirname "$0")/.."

for arg in "$@"; do
    case "$arg" in
    -h | --help)
        # The game's own --help, kept the same (tests/app/process_test.py compares them).
        cat <<'EOF'
Boat Rescue: steer the boat, rescue the animals by the level's rules.
Usage: tools/play.sh [OPTIONS]
Installs what the game needs (Debian packages, as root or via sudo), builds it and starts it with OPTIONS.

Options:
  -h,--help                   Print this help message and exit
  --headless                  No window and no sound device (unless SDL_AUDIODRIVER names one); simulate as fast as possible
  --frames N:0 or more        Stop after N simulation frames (headless default: 600)
  --seed S:0..4294967295      Seed of the run's random generator
  --level N:1..levels         Start at level N instead of the next uncompleted one
  --data-dir D                Where progress and settings are stored (default: the player's save folder; a headless run without this flag uses a fresh temporary folder and removes it at exit)
  --screenshot F              Write the last frame as a PNG file
EOF
        exit 0
        ;;
    esac
done

tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target boat_rescue_game
exec build/release/app/boat_rescue_game "$@"
