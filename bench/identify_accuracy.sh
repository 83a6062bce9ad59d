#!/usr/bin/env bash
# How often vireo-decode --identify names the right remote first, and in its top five, on a
# labelled corpus of JSON lines ("levels", "id" = "MAKER/FILE#N:KEY", "meta": {"remote": MODEL}),
# e.g. captures sent by irsimsend from Debian's LIRC remote configurations.
#   bench/identify_accuracy.sh CORPUS.jsonl [vireo-decode options, e.g. --identify-db DIR]
# Needs python3. The index is cached in a scratch folder of its own, so the run builds it once.
set -euo pipefail
corpus=${1:?usage: identify_accuracy.sh CORPUS.jsonl [options]}
shift
here=$(cd "$(dirname "$0")/.." && pwd)
decoder=${VIREO_DECODE:-$here/build/bin/vireo-decode}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python3 -c '
import json, sys
with open(sys.argv[1]) as f, open(sys.argv[2], "w") as out:
    for line in f:
        out.write(" ".join(map(str, json.loads(line)["levels"])) + "\n")
' "$corpus" "$scratch/levels.txt"
XDG_CACHE_HOME=$scratch/cache "$decoder" --durations "$scratch/levels.txt" --json --identify "$@" >"$scratch/answers.jsonl"
python3 -c '
import json, sys
labels = [json.loads(l) for l in open(sys.argv[1])]
answers = [json.loads(l) for l in open(sys.argv[2])]
first = top5 = 0
for label, answer in zip(labels, answers):
    want = (label["id"].split("/")[0], label["meta"]["remote"])
    got = [(r["maker"], r["model"]) for r in answer.get("remotes", [])]
    first += bool(got) and got[0] == want
    top5 += want in got
n = len(labels)
print(f"{n} captures: right remote first {first} ({100.0 * first / n:.1f} %), in the top five {top5} ({100.0 * top5 / n:.1f} %)")
' "$corpus" "$scratch/answers.jsonl"
