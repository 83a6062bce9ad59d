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
# Runs are interleaved (classic, ours[, before]) and the medians of wall time and of the
# per-pair ratio classic/ours are printed, with each program's peak resident memory (KiB).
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
# run PROGRAM-ARGS... : prints "seconds peakKiB" (wall time to the microsecond; /usr/bin/time's
# own figure has only centiseconds, coarse against runs of a few of them)
run() {
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/time" "$@" >"$work/out" 2>/dev/null
    t1=$(date +%s%N)
    echo "$(((t1 - t0) / 1000))e-6 $(cat "$work/time")"
}

printf "%-8s %9s %10s %10s %9s %9s %9s %10s %s\n" input MiB classic_s ours_s ratio cl_KiB ours_KiB before_s before_KiB
for kind in text random records; do
    "$pack" "$work/$kind" "$work/$kind.lzh" "$work/$kind.zem"
    : >"$work/c"; : >"$work/o"; : >"$work/r"; : >"$work/b"; : >"$work/cm"; : >"$work/om"; : >"$work/bm"
    for ((i = 0; i < runs; i++)); do
        read -r tc mc < <(run "$classic" d "$work/$kind.lzh" "$work/$kind.classic")
        read -r to mo < <(run "$ours" --container "$work/$kind.zem" --unpack -)
        cmp -s "$work/out" "$work/$kind" || { echo "$kind: vireo-decode's output differs" >&2; exit 1; }
        if [[ -n "$before" ]]; then
            read -r tb mb < <(run "$before" --container "$work/$kind.zem" --unpack -)
            echo "$tb" >>"$work/b"; echo "$mb" >>"$work/bm"
        fi
        echo "$tc" >>"$work/c"; echo "$to" >>"$work/o"; echo "$mc" >>"$work/cm"; echo "$mo" >>"$work/om"
        awk -v a="$tc" -v b="$to" 'BEGIN {print (b > 0 ? a / b : 0)}' >>"$work/r"
    done
    cmp -s "$work/$kind.classic" "$work/$kind" || { echo "$kind: the classic output differs" >&2; exit 1; }
    printf "%-8s %9.1f %10.4f %10.4f %9.2f %9s %9s %10s %s\n" "$kind" "$(awk -v s=$(stat -c %s "$work/$kind") 'BEGIN {print s / 1048576}')" \
        "$(median <"$work/c")" "$(median <"$work/o")" "$(median <"$work/r")" "$(median <"$work/cm")" "$(median <"$work/om")" \
        "$([[ -n "$before" ]] && median <"$work/b" || true)" "$([[ -n "$before" ]] && median <"$work/bm" || true)"
done
