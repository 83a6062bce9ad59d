#!/usr/bin/env bash
# Makes the 17 voice prompt recordings (S0-S9, SA-SF, SR) in two sets: Mandarin (for both
# Chinese interface languages) and English. Each is 44100 Hz mono 16-bit PCM, trimmed of
# silence, normalised, and brought to 0.29-0.56 s (sped up when longer, padded when shorter),
# so that a five-digit key code is spoken in under three seconds.
#
#   scripts/make-prompts.sh OUTDIR      writes OUTDIR/zh/S*.wav and OUTDIR/en/S*.wav
#
# Needs espeak-ng and sox. No dithering, so the same tools make the same bytes every time.
set -euo pipefail

out=${1:?usage: make-prompts.sh OUTDIR}
command -v espeak-ng >/dev/null || { echo "make-prompts.sh: espeak-ng not found" >&2; exit 1; }
command -v sox >/dev/null || { echo "make-prompts.sh: sox not found" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=(S0 S1 S2 S3 S4 S5 S6 S7 S8 S9 SA SB SC SD SE SF SR)
# What each recording says; the hexadecimal letters are read as English letters in both sets,
# as people read key codes aloud.
zh_words=(零 一 二 三 四 五 六 七 八 九 A B C D E F 错)
en_words=(zero one two three four five six seven eight nine A B C D E F error)

min=0.29
max=0.56
fit_max=0.54   # aim a little inside the limits so rounding never leaves them
fit_min=0.31

make_one() {  # voice word target
    local voice=$1 word=$2 target=$3
    espeak-ng -v "$voice" -s 150 -w "$work/raw.wav" -- "$word"
    # Trim leading and trailing silence, then normalise to -1 dBFS, 44.1 kHz mono 16 bit.
    sox -D "$work/raw.wav" -r 44100 -c 1 -b 16 "$work/trim.wav" \
        silence 1 0.005 1% reverse silence 1 0.005 1% reverse norm -1
    local len
    len=$(soxi -D "$work/trim.wav")
    if awk -v l="$len" -v m="$fit_max" 'BEGIN { exit !(l > m) }'; then
        local factor
        factor=$(awk -v l="$len" -v m="$fit_max" 'BEGIN { printf "%.4f", l / m }')
        sox -D "$work/trim.wav" "$work/fit.wav" tempo -s "$factor"
    elif awk -v l="$len" -v m="$fit_min" 'BEGIN { exit !(l < m) }'; then
        local pad
        pad=$(awk -v l="$len" -v m="$fit_min" 'BEGIN { printf "%.4f", m - l }')
        sox -D "$work/trim.wav" "$work/fit.wav" pad 0 "$pad"
    else
        cp "$work/trim.wav" "$work/fit.wav"
    fi
    # tempo may overshoot by a few milliseconds: cut to the limit, fading the last 10 ms.
    sox -V1 -D "$work/fit.wav" "$target" trim 0 "$max" fade t 0 -0 0.01
    len=$(soxi -D "$target")
    awk -v l="$len" -v a="$min" -v b="$max" 'BEGIN { exit !(l >= a && l <= b) }' ||
        { echo "make-prompts.sh: $target lasts $len s" >&2; exit 1; }
}

mkdir -p "$out/zh" "$out/en"
for i in "${!names[@]}"; do
    make_one cmn "${zh_words[$i]}" "$out/zh/${names[$i]}.wav"
    make_one en-us "${en_words[$i]}" "$out/en/${names[$i]}.wav"
done
