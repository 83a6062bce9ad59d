#!/usr/bin/env bash
# Whole-process decoding throughput, vireo-decode against IRMP's C decoder (its PC build), on the
# same signals at 10, 15 and 20 kHz sampling. IRMP is not part of this repository: build it from
# its public sources in a scratch folder, every IR protocol on (the RF ones off), one program per
# rate, and pass that folder:
#
#   sed -i -E '/RF_(GEN24|X10|MEDION)/! s/^(#define IRMP_SUPPORT_[A-Z0-9_]+_PROTOCOL\s+)0/\11/' irmpconfig.h
#   for f in 10000 15000 20000; do cc -O2 -w -DF_INTERRUPTS=$f irmp.c -o irmp-$((f / 1000))kHz; done
#
#   bench/irmp_comparison.sh IRMP_DIR VIREO_DECODE [RUNS] [VIREO_DECODE_BEFORE] [CORPUS] [COPIES]
#
# The signals: every capture of the corpus (JSON lines with "levels"; by default the practice
# corpus) sampled at the rate, each level rounded to whole samples (at least one). IRMP reads one
# capture a line as sample characters ('0' burst, '1' gap) and idles a second of samples after
# each line, as its PC build does; vireo-decode reads the same sample counts converted back to
# microseconds as text captures and decodes as the program does, with the further rows ("also")
# and receiver compensation (--json --compensate). The corpus is repeated COPIES times (default
# 10) so the decoding, not the start of a process, is measured.
#
# Runs are interleaved (IRMP, ours[, before]); printed per rate are the medians of the CPU time
# (user + system, the steadier figure on a shared machine), of the per-run ratio IRMP/ours, of the
# wall time, and, with a second vireo-decode, of its CPU time and the ratio before/ours; and how
# many captures each decoder recognised.
set -euo pipefail
irmp=$1
ours=$2
runs=${3:-9}
before=${4:-}
corpus=${5:-/work/shared/practice/lirc_debian.jsonl}
copies=${6:-10}
# One decoding thread each where the program has --jobs: the CPU time of the decoding alone.
one() { if "$1" --help | grep -q -- --jobs; then echo --jobs 1; fi; }
ours_jobs=$(one "$ours")
before_jobs=$([[ -n "$before" ]] && one "$before" || true)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$corpus" "$work" "$copies" <<'PY'
import json, sys
corpus, work, copies = sys.argv[1], sys.argv[2], int(sys.argv[3])
captures = []
for line in open(corpus):
    line = line.strip()
    if not line:
        continue
    levels = json.loads(line).get("levels") or []
    if levels and all(isinstance(v, int) and v > 0 for v in levels) and len(levels) <= 1024:
        captures.append(levels)
for rate in (10000, 15000, 20000):
    samples_lines, text_lines = [], []
    for levels in captures:
        counts = [max(1, int(v * rate / 1e6 + 0.5)) for v in levels]
        samples_lines.append("".join(("0" if i % 2 == 0 else "1") * n for i, n in enumerate(counts)))
        text_lines.append(" ".join(str(int(n * 1e6 / rate + 0.5)) for n in counts))
    k = rate // 1000
    with open("%s/samples-%d" % (work, k), "w") as f:
        f.write("\n".join(samples_lines * copies) + "\n")
    with open("%s/text-%d" % (work, k), "w") as f:
        f.write("\n".join(text_lines * copies) + "\n")
print("%d captures x %d copies" % (len(captures), copies))
PY

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] + 0 : (a[NR/2]+a[NR/2+1])/2)}'; }
# run OUT IN PROGRAM-ARGS... : "wallSeconds cpuSeconds" of one run, standard input from IN and
# standard output to OUT.
run() {
    python3 - "$@" <<'PY'
import os, sys, time
out = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
inp = os.open(sys.argv[2], os.O_RDONLY)
null = os.open(os.devnull, os.O_WRONLY)
argv = sys.argv[3:]
t0 = time.monotonic()
pid = os.fork()
if pid == 0:
    os.dup2(inp, 0)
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

printf "%-6s %10s %10s %7s %9s %9s %11s %7s %9s %9s\n" rate irmp_cpu_s ours_cpu_s ratio irmp_s ours_s \
    before_cpu_s gain irmp_found ours_found
for k in 10 15 20; do
    for f in ic oc r iw ow bc g; do : >"$work/$f"; done
    for ((i = 0; i < runs; i++)); do
        read -r iw ic < <(run "$work/irmp.out" "$work/samples-$k" "$irmp/irmp-${k}kHz")
        read -r ow oc < <(run "$work/ours.out" /dev/null "$ours" $ours_jobs --text "$work/text-$k" --json --compensate)
        if [[ -n "$before" ]]; then
            read -r _ bc < <(run "$work/before.out" /dev/null "$before" $before_jobs --text "$work/text-$k" --json --compensate)
            cmp -s "$work/before.out" "$work/ours.out" || { echo "${k} kHz: the outputs differ" >&2; exit 1; }
            echo "$bc" >>"$work/bc"
            awk -v a="$bc" -v b="$oc" 'BEGIN {print (b > 0 ? a / b : 0)}' >>"$work/g"
        fi
        echo "$ic" >>"$work/ic"; echo "$oc" >>"$work/oc"; echo "$iw" >>"$work/iw"; echo "$ow" >>"$work/ow"
        awk -v a="$ic" -v b="$oc" 'BEGIN {print (b > 0 ? a / b : 0)}' >>"$work/r"
    done
    printf "%-6s %10.4f %10.4f %7.2f %9.4f %9.4f %11s %7s %9s %9s\n" "${k}kHz" \
        "$(median <"$work/ic")" "$(median <"$work/oc")" "$(median <"$work/r")" \
        "$(median <"$work/iw")" "$(median <"$work/ow")" \
        "$([[ -n "$before" ]] && median <"$work/bc" || echo -)" "$([[ -n "$before" ]] && median <"$work/g" || echo -)" \
        "$(grep -c ' p=' "$work/irmp.out" || true)" "$(grep -vc '"protocol": "", "row": 0,' "$work/ours.out" || true)"
done
