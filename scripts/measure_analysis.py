#!/usr/bin/env python3
"""Measures the signal analysis on a corpus of labelled captures (JSON lines with "levels",
"protocol_hint" and "expected": {"bits", "value_msb_first"}), such as the practice corpus.

For every capture of a pulse-distance family it runs `vireo-decode --analyse --json` and counts
the captures whose proposed user scheme reads the capture back (the decoder's check) and whose
bits, in the order received, are the label's bits (or their complement, when the label calls the
longer symbol 0).

usage: measure_analysis.py CORPUS.jsonl [path/to/vireo-decode]
"""
import collections
import json
import subprocess
import sys
import tempfile

PULSE_DISTANCE = {"NEC", "NEC42", "Samsung-like-24bit", "NEC-like-24bit", "NEC-like-6bit",
                  "other-pulse-distance"}


def Lsb(value, width):
    return "".join("1" if value >> k & 1 else "0" for k in range(width))


def LabelBits(d):
    """The label's bits in the order sent, "" when the label gives none."""
    e = d.get("expected") or {}
    if e.get("bytes"):  # NEC: the four bytes, each sent least significant bit first
        return "".join(Lsb(b, 8) for b in e["bytes"])
    if d["protocol_hint"] == "NEC42" and e.get("address") is not None:  # 13-bit address, 8-bit command
        a, c = e["address"], e["command"]
        return Lsb(a, 13) + Lsb(~a & 0x1FFF, 13) + Lsb(c, 8) + Lsb(~c & 0xFF, 8)
    if e.get("bits") and e.get("value_msb_first") is not None:
        return format(e["value_msb_first"], "0%db" % e["bits"])
    return ""


def main():
    corpus = sys.argv[1]
    tool = sys.argv[2] if len(sys.argv) > 2 else "build/bin/vireo-decode"
    items = [json.loads(line) for line in open(corpus, encoding="utf-8") if line.strip()]
    items = [d for d in items if d["protocol_hint"] in PULSE_DISTANCE]
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        for d in items:
            f.write(" ".join(str(v) for v in d["levels"][:1024]) + "\n")
        path = f.name
    out = subprocess.run([tool, "--text", path, "--analyse", "--json"], capture_output=True, text=True)
    lines = [json.loads(line) for line in out.stdout.splitlines() if line.startswith('{"source"')]
    assert len(lines) == len(items), (len(lines), len(items), out.stderr[:500])
    per = collections.defaultdict(lambda: [0, 0, 0, 0])  # captures, scheme reads back, bits match, both
    kinds = collections.Counter()
    for d, line in zip(items, lines):
        a = line["analysis"]
        kinds[a["kind"]] += 1
        want = LabelBits(d)
        n = len(want)
        inverse = want.translate(str.maketrans("01", "10"))
        got = a["bits"][: a["scheme_bits"]]
        match = bool(want) and len(a["bits"]) == n and (a["bits"] == want or a["bits"] == inverse)
        # The scheme reads schemeBits of them; they must be the label's leading bits too.
        match_scheme = a["scheme_decodes"] and match and (want.startswith(got) or inverse.startswith(got))
        p = per[d["protocol_hint"]]
        p[0] += 1
        p[1] += a["scheme_decodes"]
        p[2] += match
        p[3] += match_scheme
    labelled = sum(1 for d in items if LabelBits(d))
    total = [sum(p[i] for p in per.values()) for i in range(4)]
    print("family                captures  scheme-reads-back  bits=label  both  (labels: %d)" % labelled)
    for hint, p in sorted(per.items()) + [("all", total)]:
        print("%-22s %8d %18d %11d %5d" % (hint, *p))
    print("kinds:", dict(kinds))


if __name__ == "__main__":
    main()
