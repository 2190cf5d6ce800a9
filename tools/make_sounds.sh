#!/usr/bin/env bash
# Generates the game's sound effects and music loops procedurally with SoX into assets/sounds/.
# Every sound is synthesised here from oscillators and noise; nothing is sampled or copied.
# Usage: tools/make_sounds.sh [output-dir]   (default: assets/sounds next to this script's parent)
# Effects are 22.05 kHz mono 16-bit WAV; music loops are short 22.05 kHz mono Ogg Vorbis files whose length is a
# whole number of beats, so they loop cleanly.
set -euo pipefail

if ! command -v sox >/dev/null; then
    echo "make_sounds: sox is not installed (apt-get install sox libsox-fmt-all)" >&2
    exit 1
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/assets/sounds}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/Ingame" "$out/UI" "$out/Music"

rate=22050
# -R: repeatable noise, so the same script gives the same sounds.
gen() { sox -R -n -r "$rate" -c 1 -b 16 "$@"; }
# finish <in...> <out>: joins the inputs, normalises to -3 dBFS and trims clicks at both ends.
finish() {
    local dst="${*: -1}"
    local srcs=("${@:1:$#-1}")
    sox -R "${srcs[@]}" -r "$rate" -c 1 -b 16 "$dst" gain -n -3 fade t 0.003 -0 0.01
}

# ---- sound effects -----------------------------------------------------------------------------------------

# A cat missing out: a meow that rises briefly and then sags.
gen "$work/miss.wav" synth 0.5 sawtooth 600 vol 0.4 lowpass 1800 \
    bend 0,250,0.1 0.02,-900,0.3 tremolo 7 25 fade q 0.02 0.5 0.18
finish "$work/miss.wav" "$out/Ingame/miss1cat.wav"

# Two cats fighting: a hissing noise bed with a growl and a yowl on top.
gen "$work/hiss.wav" synth 0.7 pinknoise vol 0.4 highpass 1800 tremolo 23 80 fade q 0.02 0.7 0.2
gen "$work/growl.wav" synth 0.7 sawtooth 170:120 vol 0.6 lowpass 700 tremolo 31 70
gen "$work/yowl.wav" synth 0.35 square 900 vol 0.3 lowpass 2500 bend 0,400,0.12 0.03,-600,0.18 pad 0.2 0.15
sox -R -m "$work/hiss.wav" "$work/growl.wav" "$work/yowl.wav" "$work/fight.wav"
finish "$work/fight.wav" "$out/Ingame/catFight.wav"

# A dog at risk: two short, barky bursts.
gen "$work/bark.wav" synth 0.13 square 360:170 vol 0.5 lowpass 1300 overdrive 8 fade q 0.004 0.13 0.07
gen "$work/gap.wav" trim 0 0.07
finish "$work/bark.wav" "$work/gap.wav" "$work/bark.wav" "$out/Ingame/risq2dog.wav"

# A happy cat: a bright meow that climbs.
gen "$work/happy.wav" synth 0.4 triangle 520 vol 0.4 lowpass 3000 \
    bend 0,300,0.1 0.02,600,0.2 fade q 0.01 0.4 0.12
finish "$work/happy.wav" "$out/Ingame/catPossitive.wav"

# A cat at risk: a worried, wavering meow.
gen "$work/risk.wav" synth 0.55 triangle 700 vol 0.4 lowpass 2200 \
    bend 0.05,200,0.1 0.05,-200,0.1 0.02,200,0.1 0.02,-500,0.1 tremolo 11 45 fade q 0.01 0.55 0.1
finish "$work/risk.wav" "$out/Ingame/risq1cat.wav"

# The black cat: a low, sliding, ominous tone over a sub drone.
gen "$work/dark.wav" synth 0.9 sawtooth 233:110 vol 0.5 lowpass 800 tremolo 5 60
gen "$work/drone.wav" synth 0.9 sine 55 vol 0.7
sox -R -m "$work/dark.wav" "$work/drone.wav" "$work/black.wav" reverb 40 fade q 0.02 0.9 0.35
finish "$work/black.wav" "$out/Ingame/blackcat.wav"

# A parrot taking off: a chirp and fluttering wings.
gen "$work/chirp.wav" synth 0.12 sine 1900:2900 vol 0.4 fade q 0.005 0.12 0.04 pad 0 0.48
gen "$work/wings.wav" synth 0.6 brownnoise vol 0.5 bandpass 700 500h tremolo 17 95 fade q 0.03 0.6 0.25
sox -R -m "$work/chirp.wav" "$work/wings.wav" "$work/parrot.wav"
finish "$work/parrot.wav" "$out/Ingame/parrotFly.wav"

# A bubbling plop on the water.
gen "$work/plop1.wav" synth 0.16 sine 200:750 fade q 0.003 0.16 0.08
gen "$work/plop2.wav" synth 0.12 sine 320:980 vol 0.6 fade q 0.003 0.12 0.06
finish "$work/plop1.wav" "$work/plop2.wav" "$out/Ingame/booltyh1.wav"

# ---- interface ---------------------------------------------------------------------------------------------

# Button: a short woody tick.
gen "$work/click.wav" synth 0.045 sine 1500:900 fade q 0.001 0.045 0.035
finish "$work/click.wav" "$out/UI/button_click.wav"

# Coins: a two-note chime (B5 then E6) with a tail.
gen "$work/coin1.wav" synth 0.08 square B5 vol 0.5 lowpass 5000 fade q 0.002 0.08 0.02
gen "$work/coin2.wav" synth 0.3 square E6 vol 0.5 lowpass 5000 fade q 0.002 0.3 0.26
finish "$work/coin1.wav" "$work/coin2.wav" "$out/UI/add_coins.wav"

# ---- music loops -------------------------------------------------------------------------------------------

# melody <out> <beat-seconds> <wave> <note...>: one note per beat; "-" is a rest.
melody() {
    local dst="$1" beat="$2" wave="$3"
    shift 3
    local parts=() i=0 n
    for n in "$@"; do
        local f="$work/note_$(basename "$dst" .wav)_$i.wav"
        if [[ "$n" == "-" ]]; then
            gen "$f" trim 0 "$beat"
        else
            gen "$f" synth "$beat" "$wave" "$n" fade q 0.005 "$beat" "$(awk "BEGIN{print $beat*0.6}")"
        fi
        parts+=("$f")
        i=$((i + 1))
    done
    sox "${parts[@]}" "$dst"
}

# hats <out> <beat-seconds> <beats>: a soft noise tick on the second half of every beat.
hats() {
    local dst="$1" beat="$2" beats="$3" half
    half="$(awk "BEGIN{print $beat/2}")"
    gen "$work/hat.wav" synth "$half" whitenoise vol 0.25 highpass 6000 \
        fade q 0.001 "$half" "$(awk "BEGIN{print $half*0.8}")"
    gen "$work/rest.wav" trim 0 "$half"
    local parts=() i
    for ((i = 0; i < beats; i++)); do parts+=("$work/rest.wav" "$work/hat.wav"); done
    sox "${parts[@]}" "$dst"
}

# music <out.ogg> <lead.wav> <bass.wav> [more.wav...]: mixes the layers into a small mono Vorbis file.
music() {
    local dst="$1"
    shift
    sox -R -m "$@" "$work/mix.wav" gain -n -4
    sox "$work/mix.wav" -r "$rate" -c 1 -C 1 "$dst"
}

# Menu: relaxed, 100 bpm, C major, 8 beats (4.8 s).
b=0.6
melody "$work/menu_lead.wav" $b pluck E4 G4 C5 G4 A4 G4 E4 D4
melody "$work/menu_bass.wav" $b sine C3 C3 G2 G2 A2 A2 F2 G2
melody "$work/menu_pad.wav" $b triangle G3 E3 E3 D3 C4 E3 C4 B3
music "$out/Music/background_menu.ogg" "$work/menu_lead.wav" "$work/menu_bass.wav" "$work/menu_pad.wav"

# Arena A: bouncy, 132 bpm, G major, 16 half-beats (about 3.6 s).
b=0.2273
melody "$work/a2_lead.wav" $b square G4 B4 D5 B4 A4 C5 E5 C5 B4 D5 G5 D5 A4 F#4 D4 -
melody "$work/a2_bass.wav" $b triangle G2 - G2 - A2 - A2 - E2 - E2 - D2 - D2 D2
hats "$work/a2_hats.wav" $b 16
music "$out/Music/background_arena2.ogg" "$work/a2_lead.wav" "$work/a2_bass.wav" "$work/a2_hats.wav"

# Arena B: driving, 144 bpm, A minor, 16 half-beats (about 3.3 s).
b=0.2083
melody "$work/a4_lead.wav" $b sawtooth A4 C5 E5 A5 G5 E5 C5 E5 F4 A4 C5 F5 E5 D5 B4 G#4
melody "$work/a4_bass.wav" $b square A2 A2 - A2 C3 C3 - C3 F2 F2 - F2 E2 E2 - E2
hats "$work/a4_hats.wav" $b 16
sox "$work/a4_lead.wav" "$work/a4_lead_soft.wav" lowpass 2500 vol 0.6
music "$out/Music/background_arena4.ogg" "$work/a4_lead_soft.wav" "$work/a4_bass.wav" "$work/a4_hats.wav"

echo "make_sounds: wrote $(find "$out" -type f \( -name '*.wav' -o -name '*.ogg' \) | wc -l) files to $out"
