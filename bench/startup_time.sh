#!/usr/bin/env bash
# Start-up to a shown window: from exec to the end of the main window's first paint (the
# splash's earlier paint does not count), under Xvfb, with an empty data folder and with full
# lists (500 history records, 500 favourites, 500 user schemes). The program is copied into a
# scratch folder, which then is its data folder.
#
#   bench/startup_time.sh VIREO [RUNS] [VIREO_BEFORE]
#
# Prints the medians of the wall milliseconds, of the CPU milliseconds (user + system, the
# steadier figure on a machine shared with other work) and of the peak resident memory per case
# (interleaved with the second program when given). Needs Xvfb; DISPLAY :1xx is picked at random.
set -euo pipefail
vireo=$1
runs=${2:-11}
before=${3:-}
work=$(mktemp -d)
display=":$((100 + RANDOM % 100))"
Xvfb "$display" -screen 0 1400x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display
# The runtime folder as a desktop session has it: in memory (tmpfs) where there is one, and
# fresh for every run, since --first-paint-time ends the process without removing its socket's
# lock file and a stale lock would cost the next run a check that a normal start never makes.
runtime=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work" "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime/run

python3 - "$work/full" <<'PY'
import os, struct, sys
d = sys.argv[1]
os.makedirs(d)
def record(i):
    levels = [9000, 4500]
    for b in range(32):
        levels += [560, 1690 if (i >> (b % 16)) & 1 else 560]
    levels.append(560)
    head = bytearray(316)
    struct.pack_into("<H", head, 0, 1)
    name = ("capture %d" % i).encode()
    head[8:8 + len(name)] = name
    struct.pack_into("<i", head, 38, 2024)
    head[42], head[43] = 1 + i % 28, 1 + i % 12
    struct.pack_into("<i", head, 312, len(levels))
    body = struct.pack("<%di" % 1024, *(levels + [0] * (1024 - len(levels))))
    return bytes(head) + body
records = b"".join(record(i) for i in range(500))
open(os.path.join(d, "history"), "wb").write(records)
open(os.path.join(d, "lib"), "wb").write(records)
schemes = bytearray()
for i in range(500):
    s = bytearray(184)
    struct.pack_into("<8i", s, 0, 9000, 4500, 20, 560, 560, 560, 1690, 30)
    name = ("scheme %d" % i).encode()
    s[32:32 + len(name)] = name
    s[80] = 1
    schemes += s
open(os.path.join(d, "userdef"), "wb").write(bytes(schemes))
PY
mkdir "$work/empty"

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# once PROGRAM DATA: prints "milliseconds peakKiB cpuMilliseconds"
once() {
    local run=$work/run
    rm -rf "$run" "$XDG_RUNTIME_DIR"; cp -r "$work/$2" "$run"; cp "$1" "$run/vireo"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local t0 line
    t0=$(python3 -c 'import time; print(time.monotonic())')
    line=$(/usr/bin/time -f "%M %U %S" -o "$work/mem" "$run/vireo" --first-paint-time 2>/dev/null | grep first-paint)
    read -r mem user sys <"$work/mem"
    awk -v a="$t0" -v b="${line#first-paint }" -v m="$mem" -v u="$user" -v s="$sys" \
        'BEGIN {printf "%.1f %s %.0f\n", (b - a) * 1000, m, (u + s) * 1000}'
}

printf "%-6s %8s %8s %10s %10s %10s %10s\n" data ms cpu_ms peak_KiB before_ms before_cpu before_KiB
for data in empty full; do
    : >"$work/t"; : >"$work/m"; : >"$work/c"; : >"$work/tb"; : >"$work/mb"; : >"$work/cb"
    for ((i = 0; i < runs; i++)); do
        read -r t m c < <(once "$vireo" "$data"); echo "$t" >>"$work/t"; echo "$m" >>"$work/m"; echo "$c" >>"$work/c"
        if [[ -n "$before" ]]; then
            read -r t m c < <(once "$before" "$data")
            echo "$t" >>"$work/tb"; echo "$m" >>"$work/mb"; echo "$c" >>"$work/cb"
        fi
    done
    printf "%-6s %8s %8s %10s %10s %10s %10s\n" "$data" "$(median <"$work/t")" "$(median <"$work/c")" "$(median <"$work/m")" \
        "$([[ -n "$before" ]] && median <"$work/tb" || true)" "$([[ -n "$before" ]] && median <"$work/cb" || true)" \
        "$([[ -n "$before" ]] && median <"$work/mb" || true)"
done
