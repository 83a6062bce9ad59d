#!/usr/bin/env bash
# Whole-process batch decoding on several threads: vireo-decode --jobs 1 against --jobs N on a
# file of 100,000 text captures (the practice corpus repeated), JSON lines with receiver
# compensation, as a user decoding a remote database would run it. Both outputs are compared
# byte for byte.
#
#   bench/jobs_scaling.sh VIREO_DECODE [RUNS] [JOBS] [CORPUS] [CAPTURES]
#
# Runs are interleaved (one thread, JOBS threads; JOBS defaults to the processors available);
# printed are the medians of the wall time of each, of the per-pair speed-up, and of the CPU time
# of each (user + system).
set -euo pipefail
ours=$1
runs=${2:-9}
jobs=${3:-$(nproc)}
corpus=${4:-/work/shared/practice/lirc_debian.jsonl}
captures=${5:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$corpus" "$work/captures.txt" "$captures" <<'PY'
import json, sys
corpus, out, wanted = sys.argv[1], sys.argv[2], int(sys.argv[3])
lines = []
for line in open(corpus):
    line = line.strip()
    if line:
        levels = json.loads(line).get("levels") or []
        if levels and all(isinstance(v, int) and v > 0 for v in levels) and len(levels) <= 1024:
            lines.append(" ".join(map(str, levels)))
with open(out, "w") as f:
    for i in range(wanted):
        f.write(lines[i % len(lines)] + "\n")
PY

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] + 0 : (a[NR/2]+a[NR/2+1])/2)}'; }
# run OUT PROGRAM-ARGS... : "wallSeconds cpuSeconds" of one run with standard output to OUT.
run() {
    python3 - "$@" <<'PY'
import os, sys, time
out = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
null = os.open(os.devnull, os.O_WRONLY)
argv = sys.argv[2:]
t0 = time.monotonic()
pid = os.fork()
if pid == 0:
    os.dup2(out, 1)
    os.dup2(null, 2)
    os.execv(argv[0], argv)
_, status, usage = os.wait4(pid, 0)
t1 = time.monotonic()
if status != 0:
    sys.exit("%s exited with status %d" % (argv[0], status))
print("%.6f %.6f" % (t1 - t0, usage.ru_utime + usage.ru_stime))
PY
}

for f in w1 wn r c1 cn; do : >"$work/$f"; done
for ((i = 0; i < runs; i++)); do
    read -r w1 c1 < <(run "$work/one.out" "$ours" --jobs 1 --text "$work/captures.txt" --json --compensate)
    read -r wn cn < <(run "$work/many.out" "$ours" --jobs "$jobs" --text "$work/captures.txt" --json --compensate)
    cmp -s "$work/one.out" "$work/many.out" || { echo "--jobs $jobs prints other bytes than --jobs 1" >&2; exit 1; }
    echo "$w1" >>"$work/w1"; echo "$wn" >>"$work/wn"; echo "$c1" >>"$work/c1"; echo "$cn" >>"$work/cn"
    awk -v a="$w1" -v b="$wn" 'BEGIN {print (b > 0 ? a / b : 0)}' >>"$work/r"
done
printf "%9s %6s %9s %9s %8s %9s %9s\n" captures jobs one_s many_s speedup one_cpu many_cpu
printf "%9s %6s %9.4f %9.4f %8.2f %9.4f %9.4f\n" "$captures" "$jobs" "$(median <"$work/w1")" "$(median <"$work/wn")" \
    "$(median <"$work/r")" "$(median <"$work/c1")" "$(median <"$work/cn")"
