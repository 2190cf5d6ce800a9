#!/usr/bin/env bash
# How much of a core the windowed game takes, and how many frames it presents a second, on the start screen of a
# level, while it is played, with the pause popup open and minimised. Runs the Release build in an X server of its
# own (Xvfb with openbox; software rendering) unless --display names one, drives it with xdotool and reads the
# process's CPU time from /proc and its presented frames from its log (SIGUSR1 makes it log them).
# Usage: tools/idle_cpu.sh [--display :N] [--seconds S] [--game PATH]
set -euo pipefail
cd "$(dirname "$0")/.."

display=""
seconds=10
game=build/release/app/boat_rescue_game
while [ $# -gt 0 ]; do
    case "$1" in
    --display) display="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    -h | --help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
[ -x "$game" ] || { echo "no game at $game: build the release preset first" >&2; exit 1; }
for tool in xdotool Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb openbox xdotool)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/boat_rescue_idle_cpu.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if [ -z "$display" ]; then
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1920x1080x24 >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    read -r -t 10 -u "$fd" number || { echo "Xvfb did not start" >&2; exit 1; }
    display=":$number"
    DISPLAY=$display openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 1
fi
export DISPLAY=$display

log="$work/game.log"
SDL_AUDIODRIVER=dummy "$game" --level 1 --data-dir "$work/data" >"$log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

wait_for() { # a pattern in the log, within 30 s
    for _ in $(seq 300); do
        grep -q "$1" "$log" && return 0
        sleep 0.1
    done
    echo "the game never logged '$1'; its log:" >&2
    cat "$log" >&2
    exit 1
}
presented() { # asks the game for its presented frames and waits for the answer
    local before
    before=$(grep -c "frames presented" "$log" || true)
    kill -USR1 "$game_pid"
    for _ in $(seq 100); do
        [ "$(grep -c "frames presented" "$log" || true)" -gt "$before" ] && break
        sleep 0.02
    done
    grep "frames presented" "$log" | tail -1 | sed -E 's/.*\] ([0-9]+) frames presented.*/\1/'
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
measure() { # STATE: CPU share of one core and presented frames a second over $seconds
    local f0 t0 f1 t1
    f0=$(presented)
    t0=$(cpu_ticks)
    sleep "$seconds"
    t1=$(cpu_ticks)
    f1=$(presented)
    awk -v s="$1" -v dt="$((t1 - t0))" -v df="$((f1 - f0))" -v hz="$(getconf CLK_TCK)" -v sec="$seconds" \
        'BEGIN { printf "%-13s %6.1f%% of a core  %5.1f frames/s\n", s, 100 * dt / hz / sec, df / sec }'
}

wait_for "Starting gameplay pattern"
window=$(xdotool search --sync --name "^Boat Rescue$" | head -1)
sleep 2
measure "start screen"

# A finger down on the water that circles, as a player steering about.
eval "$(xdotool getwindowgeometry --shell "$window")"
cx=$((X + WIDTH / 2))
cy=$((Y + HEIGHT * 3 / 5))
xdotool mousemove "$cx" "$cy" mousedown 1
(
    for i in $(seq 100000); do
        a=$((i % 36))
        xdotool mousemove "$(awk -v c="$cx" -v a="$a" 'BEGIN { printf "%d", c + 60 * cos(a * 0.1745) }')" \
            "$(awk -v c="$cy" -v a="$a" 'BEGIN { printf "%d", c + 60 * sin(a * 0.1745) }')"
        sleep 0.1
    done
) &
steer=$!
pids+=("$steer")
sleep 1
measure "playing"
kill "$steer"
xdotool mouseup 1

xdotool key --window "$window" Escape
sleep 1
measure "paused"
xdotool key --window "$window" Escape
sleep 0.5

xdotool windowminimize --sync "$window"
sleep 1
measure "minimised"
xdotool windowmap --sync "$window"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1
measure "back again"
