#!/usr/bin/env bash
# Synthesises the game's sounds with sox into Resources/Sounds. The output is committed; run this
# again only to change a sound. Everything is generated from oscillators and noise, so the result
# is the same on every run.
#
#   click.wav   a soft wooden tap for buttons and map points
#   drop.wav    a figure sliding one cell and settling
#   portal.wav  a shimmering swirl when a figure is carried through a portal
#   rotate.wav  a short swish for rotators and gates
#   win.mp3     a bright little chime for a solved board
#   ambient.mp3 calm background music that loops without a seam
#
# Needs sox and lame (Debian packages). The MP3s are encoded with lame because its info frame
# records the encoder delay and padding, which lets the decoder loop the music without a gap.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$root/Resources/Sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

rate=44100
# Intermediate files are 32-bit float so that mixing and gain changes never clip or lose detail.
out_float=(-e floating-point -b 32)

# freq NOTE: frequency in Hz of a note name such as C4, F#3 or Bb5 (A4 = 440 Hz).
freq() {
    python3 - "$1" <<'EOF'
import re, sys
name, accidental, octave = re.fullmatch(r"([A-G])([#b]?)(-?\d)", sys.argv[1]).groups()
semitone = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[name]
semitone += {"#": 1, "b": -1, "": 0}[accidental]
midi = 12 * (int(octave) + 1) + semitone
print(f"{440.0 * 2 ** ((midi - 69) / 12):.4f}")
EOF
}

# mix OUTPUT INPUT...: the plain sum of the inputs (sox would otherwise scale each by 1/n).
mix() {
    local output="$1"
    shift
    local args=()
    for input in "$@"; do
        args+=(-v 1 "$input")
    done
    sox -m "${args[@]}" "${out_float[@]}" "$output"
}

# Final effects: mono, 16-bit, peak-normalised, with a few milliseconds of fade so that no sound
# starts or ends with a step.
finish_fx() { # input output peak_db
    sox "$1" -r "$rate" -b 16 -c 1 "$2" fade t 0.002 -0 0.012 norm "$3"
}

# ---------------------------------------------------------------------------------------------
# click: two short decaying partials (a small wooden block) over a tiny noise transient.
sox -r "$rate" -c 2 -n "${out_float[@]}" "$work/click_tone.wav" \
    synth 0.045 sine 1320 sine 2630 remix 1,2 fade q 0.001 0.045 0.043 \
    gain -3
sox -r "$rate" -c 1 -n "${out_float[@]}" "$work/click_noise.wav" \
    synth 0.012 pinknoise fade q 0 0.012 0.011 highpass 2500 gain -14
mix "$work/click_mix.wav" "$work/click_tone.wav" "$work/click_noise.wav"
sox "$work/click_mix.wav" "$work/click_shaped.wav" fade q 0.0015 0.045 0.04 \
    equalizer 1300 1.5q 3 lowpass 5000 gain -6 reverse pad 0.1 reverse reverb 8 50 20 100 0 0 trim 0 0.11
finish_fx "$work/click_shaped.wav" "$out/click.wav" -3

# ---------------------------------------------------------------------------------------------
# drop: a soft low "thup" (a quick downward pitch glide) with a light tap on top.
sox -r "$rate" -c 1 -n "${out_float[@]}" "$work/drop_body.wav" \
    synth 0.16 sine 330:120 fade q 0.004 0.16 0.14 gain -6
sox -r "$rate" -c 1 -n "${out_float[@]}" "$work/drop_tap.wav" \
    synth 0.03 sine 1850:1500 fade q 0.001 0.03 0.028 gain -16
sox -r "$rate" -c 1 -n "${out_float[@]}" "$work/drop_air.wav" \
    synth 0.09 brownnoise fade q 0.01 0.09 0.07 lowpass 900 gain -20
mix "$work/drop_mix.wav" "$work/drop_body.wav" "$work/drop_tap.wav" "$work/drop_air.wav"
sox "$work/drop_mix.wav" "$work/drop_shaped.wav" lowpass 3000 gain -6 reverse pad 0.15 reverse reverb 15 50 30 100 0 0 trim 0 0.26
finish_fx "$work/drop_shaped.wav" "$out/drop.wav" -4

# ---------------------------------------------------------------------------------------------
# portal: a rising, wobbling glide with sparkling overtones, swelling in and fading away.
sox -r "$rate" -c 2 -n "${out_float[@]}" "$work/portal_glide.wav" \
    synth 0.55 sine 280:1100 sine 560:2200 remix 1,2 \
    tremolo 18 40 fade q 0.06 0.55 0.3 gain -6
sox -r "$rate" -c 3 -n "${out_float[@]}" "$work/portal_sparkle.wav" \
    synth 0.45 sine 2637 sine 3136 sine 3951 remix 1,2,3 tremolo 23 90 \
    fade q 0.15 0.45 0.3 gain -20 pad 0.12
sox -r "$rate" -c 1 -n "${out_float[@]}" "$work/portal_air.wav" \
    synth 0.5 pinknoise bandpass 1800 1.2q fade q 0.2 0.5 0.28 gain -24
mix "$work/portal_mix.wav" "$work/portal_glide.wav" "$work/portal_sparkle.wav" "$work/portal_air.wav"
sox "$work/portal_mix.wav" "$work/portal_shaped.wav" phaser 0.8 0.74 3 0.4 0.5 -t \
    gain -6 reverse pad 0.4 reverse reverb 40 50 60 100 10 0 trim 0 0.85
finish_fx "$work/portal_shaped.wav" "$out/portal.wav" -3

# ---------------------------------------------------------------------------------------------
# rotate: a quick airy swish that ends in a gentle click.
sox -r "$rate" -c 1 -n "${out_float[@]}" "$work/rotate_swish.wav" \
    synth 0.16 pinknoise bandpass 2400 0.9q lowpass 6000 fade q 0.05 0.16 0.09 gain -4
sox -r "$rate" -c 1 -n "${out_float[@]}" "$work/rotate_tone.wav" \
    synth 0.16 sine 600:900 fade q 0.04 0.16 0.1 gain -18
sox -r "$rate" -c 1 -n "${out_float[@]}" "$work/rotate_click.wav" \
    synth 0.04 sine 1760 fade q 0.001 0.04 0.036 gain -10 pad 0.13
mix "$work/rotate_mix.wav" "$work/rotate_swish.wav" "$work/rotate_tone.wav" "$work/rotate_click.wav"
sox "$work/rotate_mix.wav" "$work/rotate_shaped.wav" gain -6 reverse pad 0.15 reverse reverb 10 50 20 100 0 0 trim 0 0.26
finish_fx "$work/rotate_shaped.wav" "$out/rotate.wav" -3

# ---------------------------------------------------------------------------------------------
# bell NOTE LENGTH OUT GAIN: a soft bell (fundamental, octave and a bright partial) decaying
# exponentially; the building block of the chime and the music's melody.
bell() {
    local f
    f="$(freq "$1")"
    local f2 f3
    f2="$(python3 -c "print($f * 2.0)")"
    f3="$(python3 -c "print($f * 3.01)")"
    sox -r "$rate" -c 3 -n "${out_float[@]}" "$work/bell_a.wav" synth "$2" sine "$f" sine "$f2" sine "$f3" \
        remix 1v0.7,2v0.22,3v0.08 fade q 0.004 "$2" "$2"
    # An exponential fall: the fade above is linear, so apply it twice more.
    sox "$work/bell_a.wav" "$3" fade q 0 "$2" "$2" fade q 0 "$2" "$2" gain "$4"
}

# ---------------------------------------------------------------------------------------------
# win: a rising arpeggio (C E G C) that opens into a shimmering chord.
win_parts=()
index=0
for step in "C5 0.00" "E5 0.09" "G5 0.18" "C6 0.27" "E6 0.36"; do
    set -- $step
    bell "$1" 1.2 "$work/win_note.wav" -14
    sox "$work/win_note.wav" "$work/win_$index.wav" pad "$2"
    win_parts+=("$work/win_$index.wav")
    index=$((index + 1))
done
for note in C5 E5 G5; do
    f="$(freq "$note")"
    sox -r "$rate" -c 1 -n "${out_float[@]}" "$work/win_pad_$note.wav" synth 1.3 sine "$f" \
        fade q 0.25 1.3 0.9 gain -26 pad 0.36
    win_parts+=("$work/win_pad_$note.wav")
done
mix "$work/win_mix.wav" "${win_parts[@]}"
sox "$work/win_mix.wav" -c 2 "$work/win_wide.wav" remix 1 1 \
    gain -6 reverse pad 0.8 reverse reverb 45 50 70 100 15 0 trim 0 1.9 fade q 0.002 1.9 0.6
sox "$work/win_wide.wav" -r "$rate" -b 16 "$work/win16.wav" norm -2
lame --quiet -b 160 "$work/win16.wav" "$out/win.mp3"

# ---------------------------------------------------------------------------------------------
# ambient: 32 seconds (8 bars of 4 s) of soft pad chords, a quiet bass and a sparse bell melody.
# Every note's tail that runs past the end is folded back onto the start, and the reverb is taken
# from the middle of three copies, so the end of the loop flows into its start exactly.
period=32
bar=4
chords=(
    "C3 G3 B3 E4 D5"
    "A2 E3 G3 C4 E4"
    "F2 C3 E3 A3 C4"
    "G2 D3 G3 B3 E4"
    "E2 B2 D3 G3 B3"
    "A2 E3 G3 C4 D4"
    "F2 A3 C4 E4 G4"
    "G2 D3 F3 C4 D4"
)

ambient_parts=()
part=0
for ((b = 0; b < ${#chords[@]}; b++)); do
    start=$((b * bar))
    notes=(${chords[$b]})
    for ((n = 0; n < ${#notes[@]}; n++)); do
        f="$(freq "${notes[$n]}")"
        # Slightly detuned left and right voices give the pad width; long swells overlap the bars.
        fl="$(python3 -c "print($f * 0.9985)")"
        fr="$(python3 -c "print($f * 1.0015)")"
        if ((n == 0)); then level=-26; else level=-32; fi
        sox -r "$rate" -c 2 -n "${out_float[@]}" "$work/pad.wav" synth 6 sine "$fl" sine "$fr" \
            fade q 1.6 6 3.0 lowpass 1800 gain "$level" pad "$start"
        mv "$work/pad.wav" "$work/amb_$part.wav"
        ambient_parts+=("$work/amb_$part.wav")
        part=$((part + 1))
    done
done

# Melody: (bar, beat, note) on the C major pentatonic, a few notes per bar.
melody=(
    "0 0 E5" "0 1.5 G5" "0 2.5 D5"
    "1 0 C5" "1 2 E5" "1 3 A4"
    "2 0.5 A4" "2 1.5 C5" "2 2.5 E5" "2 3.5 D5"
    "3 0 B4" "3 2 D5"
    "4 0 G5" "4 1 E5" "4 2.5 D5"
    "5 0 C5" "5 1.5 E5" "5 3 A5"
    "6 0 G5" "6 1 E5" "6 2 C5" "6 3 A4"
    "7 0 D5" "7 2 G4"
)
for entry in "${melody[@]}"; do
    set -- $entry
    bell "$3" 3.5 "$work/mel.wav" -28
    at="$(python3 -c "print($1 * $bar + $2)")"
    # Alternate the bells a little left and right.
    pan=$(((part % 2) * 2 - 1))
    left="$(python3 -c "print(1.0 - 0.25 * $pan)")"
    right="$(python3 -c "print(1.0 + 0.25 * $pan)")"
    sox "$work/mel.wav" -c 2 "$work/amb_$part.wav" remix 1v"$left" 1v"$right" pad "$at"
    ambient_parts+=("$work/amb_$part.wav")
    part=$((part + 1))
done

# Mix in groups (sox opens every input at once), then fold the tails past the period onto the start.
group=()
groups=()
for file in "${ambient_parts[@]}"; do
    group+=("$file")
    if ((${#group[@]} == 12)); then
        mix "$work/group_${#groups[@]}.wav" "${group[@]}"
        groups+=("$work/group_${#groups[@]}.wav")
        group=()
    fi
done
if ((${#group[@]} > 1)); then
    mix "$work/group_${#groups[@]}.wav" "${group[@]}"
    groups+=("$work/group_${#groups[@]}.wav")
elif ((${#group[@]} == 1)); then
    groups+=("${group[0]}")
fi
mix "$work/ambient_dry.wav" "${groups[@]}"
sox "$work/ambient_dry.wav" "$work/ambient_head.wav" trim 0 "$period"
sox "$work/ambient_dry.wav" "$work/ambient_tail.wav" trim "$period"
mix "$work/ambient_folded_long.wav" "$work/ambient_head.wav" "$work/ambient_tail.wav"
sox "$work/ambient_folded_long.wav" "$work/ambient_folded.wav" trim 0 "$period"
sox "$work/ambient_folded.wav" "$work/ambient_folded.wav" "$work/ambient_folded.wav" \
    "$work/ambient_three.wav"
sox "$work/ambient_three.wav" "$work/ambient_wet.wav" gain -6 reverb 55 40 90 100 20 0 \
    trim "$period" "$period"
sox "$work/ambient_wet.wav" -r "$rate" -b 16 "$work/ambient16.wav" norm -8
lame --quiet -b 128 "$work/ambient16.wav" "$out/ambient.mp3"

echo "sounds written to $out"
