#!/usr/bin/env bash
# Whole-process container unpacking, vireo-decode against the classic 1988 LZHUF program, on
# the three kinds of input: 4 MiB of text, 2 MiB of random bytes and 1,000 capture records
# (capture-message payloads of 1,024 levels back to back). The classic program is not part of
# this repository: build it from a public copy of lzhuf.c in a scratch folder
# (gcc -O2 -w lzhuf.c -o lzhuf) and pass its path. Our encoder makes the streams
# (bench_container_pack, built beside vireo-decode; the classic encoder needs minutes per input
# on this machine): the classic file is the unpacked size (32-bit little-endian) followed by the
# stream, our container the magic followed by the same bytes, so both programs decode the same
# bits, and both outputs are compared with the original input.
#
#   bench/container_vs_classic.sh CLASSIC VIREO_DECODE [RUNS] [VIREO_DECODE_BEFORE]
#
# Runs are interleaved (classic, ours[, before]); printed are the medians of the wall time, of
# the per-pair ratio classic/ours, of the CPU time and its per-pair ratio, and of each program's
# peak resident memory (KiB).
# PACK=path overrides where bench_container_pack is found.
set -euo pipefail
classic=$1
ours=$2
runs=${3:-9}
before=${4:-}
pack=${PACK:-$(dirname "$ours")/bench_container_pack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import os, random, struct, sys
d = sys.argv[1]
rng = random.Random(42)
# Real text: the system's C headers.
text = bytearray()
for root, _, files in sorted(os.walk("/usr/include")):
    for f in sorted(files):
        if f.endswith(".h") and len(text) < 4 << 20:
            text += open(os.path.join(root, f), "rb").read()
open(os.path.join(d, "text"), "wb").write(bytes(text[:4 << 20]))
open(os.path.join(d, "random"), "wb").write(bytes(rng.getrandbits(8) for _ in range(2 << 20)))
recs = bytearray()
durations = [560, 1690, 9000, 4500, 2250, 40000]
for _ in range(1000):
    key = rng.getrandbits(32)
    recs += struct.pack("<H", key & 0xFFFF)
    for _ in range(1024):
        recs += struct.pack("<I", (rng.choice(durations) + rng.randrange(50)) ^ key)
    recs += struct.pack("<H", key >> 16)
open(os.path.join(d, "records"), "wb").write(bytes(recs))
PY

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] + 0 : (a[NR/2]+a[NR/2+1])/2)}'; }
# run PROGRAM-ARGS... : prints "wallSeconds peakKiB cpuSeconds" for one run with standard output
# to $work/out. The clock starts once the measuring interpreter is up; the CPU time (user +
# system of the program, to the microsecond) is the steadier figure on a machine shared with
# other work; /usr/bin/time reports the peak memory.
run() {
    python3 - "$work/out" "$work/time" "$@" <<'PY'
import os, sys, time
out = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
null = os.open(os.devnull, os.O_WRONLY)
argv = ["/usr/bin/time", "-f", "%M", "-o", sys.argv[2]] + sys.argv[3:]
t0 = time.monotonic()
pid = os.fork()
if pid == 0:
    os.dup2(out, 1)
    os.dup2(null, 2)
    os.execv(argv[0], argv)
_, _, usage = os.wait4(pid, 0)
t1 = time.monotonic()
print("%.6f %s %.6f" % (t1 - t0, open(sys.argv[2]).read().split()[-1], usage.ru_utime + usage.ru_stime))
PY
}

printf "%-8s %5s %9s %9s %6s %9s %9s %6s %8s %8s %9s %9s\n" input MiB classic_s ours_s ratio \
    cl_cpu_s ours_cpu_s cpu_r cl_KiB ours_KiB before_s before_KiB
for kind in text random records; do
    "$pack" "$work/$kind" "$work/$kind.lzh" "$work/$kind.zem"
    for f in c o r cc oc rc cm om b bm; do : >"$work/$f"; done
    for ((i = 0; i < runs; i++)); do
        read -r tc mc cc < <(run "$classic" d "$work/$kind.lzh" "$work/$kind.classic")
        read -r to mo oc < <(run "$ours" --container "$work/$kind.zem" --unpack -)
        cmp -s "$work/out" "$work/$kind" || { echo "$kind: vireo-decode's output differs" >&2; exit 1; }
        if [[ -n "$before" ]]; then
            read -r tb mb _ < <(run "$before" --container "$work/$kind.zem" --unpack -)
            echo "$tb" >>"$work/b"; echo "$mb" >>"$work/bm"
        fi
        echo "$tc" >>"$work/c"; echo "$to" >>"$work/o"; echo "$mc" >>"$work/cm"; echo "$mo" >>"$work/om"
        echo "$cc" >>"$work/cc"; echo "$oc" >>"$work/oc"
        awk -v a="$tc" -v b="$to" 'BEGIN {print (b > 0 ? a / b : 0)}' >>"$work/r"
        awk -v a="$cc" -v b="$oc" 'BEGIN {print (b > 0 ? a / b : 0)}' >>"$work/rc"
    done
    cmp -s "$work/$kind.classic" "$work/$kind" || { echo "$kind: the classic output differs" >&2; exit 1; }
    printf "%-8s %5.1f %9.4f %9.4f %6.2f %9.4f %9.4f %6.2f %8s %8s %9s %9s\n" "$kind" \
        "$(awk -v s=$(stat -c %s "$work/$kind") 'BEGIN {print s / 1048576}')" \
        "$(median <"$work/c")" "$(median <"$work/o")" "$(median <"$work/r")" \
        "$(median <"$work/cc")" "$(median <"$work/oc")" "$(median <"$work/rc")" \
        "$(median <"$work/cm")" "$(median <"$work/om")" \
        "$([[ -n "$before" ]] && median <"$work/b" || echo -)" "$([[ -n "$before" ]] && median <"$work/bm" || echo -)"
done
