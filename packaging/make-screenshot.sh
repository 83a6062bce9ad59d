#!/usr/bin/env bash
# Takes the AppStream screenshot packaging/screenshot-main-window.png with the real program:
# a portable copy of build/bin/vireo in English, COM1 on the simulated sampler replaying the
# demo captures, under its own Xvfb display. The program switches the sampler on, waits six
# seconds and saves its window (vireo --screenshot).
#
#   packaging/make-screenshot.sh        (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

cp build/bin/vireo resources/language.ini "$work/"
printf '[Ports]\nCOM1=%s\n' "$work/COM1" > "$work/ir.ini"
build/bin/vireo-sampler-sim --link "$work/COM1" --wait-open --interval 700 \
    --text data/demo-captures.txt --text data/demo-captures.txt > "$work/sim.log" &
pids+=($!)
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "$work/COM1" ] && break; sleep 0.1; done
sleep 1
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
DISPLAY=$display QT_QPA_PLATFORM=xcb "$work/vireo" --lang en --screenshot "$work/shot.png"
cp "$work/shot.png" packaging/screenshot-main-window.png
file packaging/screenshot-main-window.png
