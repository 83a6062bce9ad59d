#!/usr/bin/env bash
# CPU per capture of the whole program on the live road: the program under Xvfb with a simulated
# sampler sending COUNT captures, one every INTERVAL ms, each painted on its own. The CPU time
# (user + system, from /proc/PID/stat) is read when the first capture's result notice arrives and
# again when the last one does (the notices are counted by pipit-listen), so start-up is left out.
#
#   bench/live_cpu.sh VIREO [RUNS] [VIREO_BEFORE] [COUNT] [INTERVAL]
#
# Defaults: 3 runs, 500 captures, 10 ms. With VIREO_BEFORE the two programs run interleaved and
# both medians are printed. Needs a build (build/bin: vireo-sampler-sim, pipit-listen) and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
vireo=$(realpath "$1")
runs=${2:-3}
before=${3:+$(realpath "$3")}
count=${4:-500}
interval=${5:-10}
bin="$PWD/build/bin"

work=$(mktemp -d /tmp/vireo-livecpu.XXXXXX)
display=":$((100 + RANDOM % 100))"
Xvfb "$display" -screen 0 1400x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display
unset QT_QPA_PLATFORM

demo=$(grep -v '^#' data/demo-captures.txt | grep -v '^$')
: > "$work/captures.txt"
while [ "$(wc -l < "$work/captures.txt")" -lt "$count" ]; do printf '%s\n' "$demo" >> "$work/captures.txt"; done
head -n "$count" "$work/captures.txt" > "$work/sent.txt"

# One run: prints the CPU milliseconds per capture (or "lost N" when notices are missing).
one_run() {
    local program=$1 dir
    dir=$(mktemp -d "$work/run.XXXXXX")
    export XDG_RUNTIME_DIR="$dir/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    mkdir "$dir/app"
    cp "$program" "$dir/app/vireo"
    printf '[Ports]\nCOM1=%s\n' "$dir/app/COM1" > "$dir/app/ir.ini"
    "$bin/pipit-listen" > "$dir/notices.txt" 2> "$dir/pipit.err" &
    local pipit=$!
    for _ in $(seq 50); do grep -q "listening on" "$dir/pipit.err" && break; sleep 0.1; done
    "$bin/vireo-sampler-sim" --link "$dir/app/COM1" --wait-open --interval "$interval" \
        --log "$dir/sampler.log" --text "$work/sent.txt" > "$dir/sampler.out" &
    local sim=$!
    for _ in $(seq 50); do [ -e "$dir/app/COM1" ] && break; sleep 0.1; done
    "$dir/app/vireo" --sampler-on > "$dir/vireo.out" 2>&1 &
    local app=$!
    python3 - "$app" "$dir/notices.txt" "$count" <<'PY'
import os, sys, time
pid, notices, count = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
tick = os.sysconf("SC_CLK_TCK")
def cpu():
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick
def lines():
    with open(notices, "rb") as f:
        return f.read().count(b"\n")
end = time.time() + 60 + count * 0.05
first = None
seen = 0
while time.time() < end:
    seen = lines()
    if first is None and seen >= 1:
        first = (seen, cpu())
    if seen >= count:
        break
    time.sleep(0.002)
if first is None or seen < count:
    print("lost %d" % (count - seen))
else:
    print("%.3f" % ((cpu() - first[1]) * 1000 / (seen - first[0])))
PY
    kill -TERM "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    kill "$sim" "$pipit" 2>/dev/null || true
    wait "$sim" "$pipit" 2>/dev/null || true
}

after=()
earlier=()
for _ in $(seq "$runs"); do
    after+=("$(one_run "$vireo")")
    [ -n "$before" ] && earlier+=("$(one_run "$before")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
echo "captures $count every $interval ms, $runs runs; CPU ms per capture"
echo "program: $(median "${after[@]}")  (runs: ${after[*]})"
[ -n "$before" ] && echo "before:  $(median "${earlier[@]}")  (runs: ${earlier[*]})"
exit 0
