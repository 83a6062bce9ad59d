#!/usr/bin/env bash
# Sets up, builds and starts Vireo with a simulated sampler: COM1 of the program is mapped to a
# pseudo-terminal on which vireo-sampler-sim replays the demo captures of data/ (remote controls
# of protocol rows 7, 1 and 23 and an air-conditioner frame), so captures arrive without any
# hardware. Switch the sampler on in the tool bar (the lamp button, or Alt+P) to receive them.
#
# The demo runs from build/demo/, a copy of the program with its own data directory (settings,
# history, favourites), so it leaves the settings of build/bin/vireo alone. Options are passed
# to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh

demo="$PWD/build/demo"
mkdir -p "$demo"
# Copied under another name and renamed, so a demo still running keeps its own copy.
cp -f build/bin/vireo "$demo/vireo.new"
mv -f "$demo/vireo.new" "$demo/vireo"
# The language file and the help documents lie beside the program (the build puts them next to
# build/bin/vireo); without them a language switch changes only the caption and Help finds nothing.
cp -f build/bin/language.ini "$demo/language.ini"
mkdir -p "$demo/help"
cp -f build/bin/help/* "$demo/help/"
# COM1 opens the simulator's terminal (the "Ports" section of ir.ini maps COM1..COM8 to devices).
if [ ! -f "$demo/ir.ini" ] || ! grep -q "^COM1=$demo/COM1\$" "$demo/ir.ini"; then
  printf '[Ports]\nCOM1=%s\n' "$demo/COM1" > "$demo/ir.ini"
fi

inputs=()
for _ in $(seq 20); do inputs+=(--text data/demo-captures.txt); done
build/bin/vireo-sampler-sim --link "$demo/COM1" --wait-open --interval 1000 \
  --log "$demo/sampler.log" "${inputs[@]}" > "$demo/sampler.out" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$demo/COM1" ] && break; sleep 0.1; done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: start an X server (for example: Xvfb :99 & export DISPLAY=:99) and run again." >&2
  exit 1
fi
echo "Vireo is starting with COM1 on a simulated sampler. Switch the sampler on (the lamp button"
echo "in the tool bar, or Alt+P) and the demo captures arrive once a second."
"$demo/vireo" "$@"
