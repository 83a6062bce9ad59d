#!/usr/bin/env bash
# Soak run: the program under Xvfb with a simulated sampler sending a capture every
# SOAK_INTERVAL_MS (default 250) while other programs hand in capture messages on the local
# socket (about one a second, each followed by junk: a container declaring 16 MiB, and a
# message that is never finished). Reports the program's memory (VmRSS) at start and end and
# the captures lost: every capture the sampler sent and every capture message accepted must
# come back as one result notice (counted by pipit-listen).
#
#   bench/soak.sh [SECONDS]      default 600 (the full ten minutes); e.g. bench/soak.sh 120
#
# Expected: memory flat apart from the result lists, no capture lost. Needs a build (build/bin)
# and Xvfb; runs in a temporary folder with its own data directory and runtime directory, so
# settings and sockets of a running instance are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
interval="${SOAK_INTERVAL_MS:-250}"
bin="$PWD/build/bin"
for p in vireo vireo-sampler-sim vireo-send pipit-listen; do
    [ -x "$bin/$p" ] || { echo "soak: $bin/$p missing; build first (scripts/build.sh)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/vireo-soak.XXXXXX)
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

display=":$((100 + RANDOM % 100))"
Xvfb "$display" -screen 0 1400x1000x24 >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
unset QT_QPA_PLATFORM
sleep 1

# The program in a folder of its own (its data directory), COM1 on the simulator's terminal.
mkdir "$work/app"
cp "$bin/vireo" "$work/app/vireo"
printf '[Ports]\nCOM1=%s\n' "$work/app/COM1" > "$work/app/ir.ini"

# Enough demo captures for the whole run at the interval.
count=$(( seconds * 1000 / interval ))
demo=$(grep -v '^#' data/demo-captures.txt | grep -v '^$')
: > "$work/captures.txt"
while [ "$(wc -l < "$work/captures.txt")" -lt "$count" ]; do printf '%s\n' "$demo" >> "$work/captures.txt"; done
head -n "$count" "$work/captures.txt" > "$work/sent.txt"

"$bin/pipit-listen" > "$work/notices.txt" 2> "$work/pipit.err" &
pids+=($!)
for _ in $(seq 50); do grep -q "listening on" "$work/pipit.err" && break; sleep 0.1; done

"$bin/vireo-sampler-sim" --link "$work/app/COM1" --wait-open --interval "$interval" \
    --log "$work/sampler.log" --text "$work/sent.txt" > "$work/sampler.out" &
sim=$!
pids+=($sim)
for _ in $(seq 50); do [ -e "$work/app/COM1" ] && break; sleep 0.1; done

"$work/app/vireo" --sampler-on > "$work/vireo.out" 2>&1 &
vireo=$!
pids+=($vireo)
rss() { awk '/^VmRSS/ {print $2}' "/proc/$vireo/status" 2>/dev/null || echo 0; }
sleep 5
start_rss=$(rss)

# Capture messages from other programs, and junk, once a second until the sampler is done.
junk() {
    python3 - "$XDG_RUNTIME_DIR/Vireo" <<'PY'
import socket, struct, sys
for block, finish in ((b"ZemLZH1.00\x00\x00\x00\x01" + b"\xff" * 5, True), (b"x" * 100, False)):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        s.connect(sys.argv[1])
        data = struct.pack("<I", len(block)) + block
        s.sendall(data if finish else data[:50])
    except OSError:
        pass
    s.close()
PY
}
messages=0
refused=0
line=0
mapfile -t lines <<<"$demo"
start=$(date +%s)
while kill -0 "$sim" 2>/dev/null && [ $(( $(date +%s) - start )) -lt $(( seconds + 30 )) ]; do
    levels=${lines[$(( line % ${#lines[@]} ))]}
    line=$((line + 1))
    if "$bin/vireo-send" --text "$levels" >/dev/null 2>&1; then
        messages=$((messages + 1))
    else
        refused=$((refused + 1))
    fi
    junk
    echo "$(( $(date +%s) - start )) $(rss)" >> "$work/rss.txt"
    sleep 0.5
done
sleep 2
end_rss=$(rss)
kill -TERM "$vireo"
wait "$vireo" || true

sent=$(wc -l < "$work/sent.txt")
notices=$(wc -l < "$work/notices.txt")
expected=$((sent + messages))
echo "soak: ${seconds} s, a sampler capture every ${interval} ms, work folder $work"
echo "sampler captures sent:        $sent"
echo "capture messages accepted:    $messages (refused by the socket: $refused)"
echo "result notices received:      $notices"
echo "captures lost:                $((expected - notices))"
echo "memory (VmRSS) start / end:   ${start_rss} kB / ${end_rss} kB"
echo "memory samples (s kB):        $work/rss.txt"
[ "$notices" -ge "$expected" ]
