#!/usr/bin/env python3
"""Writes the committed seed corpus of every fuzz target (fuzz/corpus/<target>/).

The seeds are small valid inputs that get each target past its first checks: the demo captures
as sampler streams, capture messages, capture files, lists and text formats. Run from the
repository's folder after a build (the containers come from build/bin/vireo-send):
    python3 fuzz/make_seeds.py [BUILD_DIR]
"""
import json
import os
import struct
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build")
corpus = os.path.join(root, "fuzz", "corpus")


def captures():
    out = []
    for line in open(os.path.join(root, "data", "demo-captures.txt")):
        line = line.strip()
        if line and not line.startswith("#"):
            out.append([int(v) for v in line.split()])
    return out


def put(target, name, data):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def text(s):
    """A length-prefixed text as FuzzInput.Text reads it."""
    b = s.encode()
    return bytes([len(b)]) + b


def levels(ls):
    """Levels as FuzzInput.Levels reads them: two bytes of level / 2 (or 0xF8 and 4 bytes)."""
    out = b""
    for v in ls:
        if 0 <= v // 2 < 0xF800 and v % 2 == 0:
            out += struct.pack(">H", v // 2)
        else:
            out += b"\xf8" + struct.pack("<i", v)
    return out


def record(ls, name=b"Unknow"):
    r = bytearray(4412)
    struct.pack_into("<H", r, 0, 1)
    r[8:8 + len(name)] = name
    struct.pack_into("<ibbBBBB", r, 38, 2024, 13, 12, 5, 9, 50, 30)
    struct.pack_into("<i", r, 312, len(ls))
    for i, v in enumerate(ls[:1024]):
        struct.pack_into("<i", r, 316 + 4 * i, v)
    return bytes(r)


def scheme(name=b"nec", split=b"8,8,8,8", lsb=1):
    s = bytearray(184)
    struct.pack_into("<8i", s, 0, 9000, 4500, 400, 560, 560, 560, 1690, 200)
    s[32:32 + len(name)] = name
    s[80] = 1
    s[82:82 + len(split)] = split
    s[182] = lsb
    return bytes(s)


caps = captures()
one_float = struct.pack("<f", 1.0)

# Sampler byte stream: the chunk size byte, then what the board sends.
stream = open(os.path.join(root, "data", "demo.stream"), "rb").read()
put("sampler_stream", "demo", b"\x07" + stream)
put("sampler_stream", "demo-bytewise", b"\x00" + stream)

# Capture messages: containers as vireo-send makes them, and a header declaring 16 MiB.
send = os.path.join(build, "bin", "vireo-send")
with tempfile.TemporaryDirectory() as tmp:
    for i, c in enumerate(caps[:3]):
        path = os.path.join(tmp, "c")
        subprocess.run([send, "--server", "/nonexistent/none", "--key", "1234ABCD", "--out", path,
                        "--text", " ".join(map(str, c))], check=False, capture_output=True)
        if os.path.exists(path):
            put("capture_message", "demo-%d" % i, open(path, "rb").read())
put("capture_message", "declares-16mib", b"ZemLZH1.00\x00\x00\x00\x01\xff\xff\xff\xff\xff")

# Capture files and record lists.
put("capture_files", "capture.wir", bytes([0x57, 0, 4, 0, 0]) + record(caps[0]))
put("capture_files", "history", record(caps[0]) + record(caps[2], "遥控".encode("gbk")))

# Settings text: section, key and value to write, then the file.
ini = "[System]\r\nEdit2=1.0\r\nLanguage=1\r\n\r\n[Ports]\r\nCOM1=/dev/ttyUSB0\r\n; note\r\n"
put("ini_text", "ir.ini", text("System") + text("Edit2") + text("2.5") + ini.encode())
put("ini_text", "bare-cr", text("New") + text("k") + text("v") + b"[A]\nx=1\r\r\ny='q'\r")

# User schemes: flags, count mode, scheme count, extra bytes, the file, coefficient, levels.
put("user_scheme", "nec", b"\x01\x00\x01\x00" + scheme() + text("1.0") + levels(caps[0]))
put("user_scheme", "two", b"\x02\x00\x02\x00" + scheme() + scheme(b"b", b"4,4,24", 0) + text("0.5") + levels(caps[2]))

# Decoding: row, flags, count mode, coefficients, tolerance text, levels.
for row, c in zip((7, 1, 23, 1), caps):
    put("decode", "row%d-%d" % (row, len(c)), bytes([row - 1, 0x03, 0]) + one_float + one_float + text("200") + levels(c))

# Interchange: format, cutoff, text.
cutoff = struct.pack("<I", 32000)
c0 = caps[0][:20]
put("interchange", "pronto", b"\x00" + cutoff + b"0000 006D 0002 0000 0157 00AC 0015 0040\n")
put("interchange", "mode2", b"\x01" + cutoff + "".join("%s %d\n" % ("pulse" if i % 2 == 0 else "space", v) for i, v in enumerate(c0)).encode())
put("interchange", "flipper", b"\x02" + cutoff + ("Filetype: IR signals file\nVersion: 1\n#\nname: Power\ntype: raw\nfrequency: 38000\nduty_cycle: 0.330000\ndata: " + " ".join(map(str, c0)) + "\n").encode())
put("interchange", "durations", b"\x03" + cutoff + " ".join(map(str, c0)).encode() + b"\n")

# Analysis: capture count, air row, split text, levels.
put("analysis", "one", b"\x00\x00\x00" + levels(caps[0]))
put("analysis", "air", b"\x00\x01" + text("8,8,8,8") + levels(caps[-1]))
put("analysis", "two", b"\x01\x00\x00" + bytes([len(caps[0]) // 4 + 1]) + levels(caps[0]) + levels(caps[2]))

# The protocol library: a generation text, then levels (demo captures, and XMP as generated,
# which no built-in row decodes).
xmp = json.loads(subprocess.run([os.path.join(build, "bin", "vireo-decode"), "--generate", "XMP D=1 S=2 F=3", "--json"],
                                capture_output=True, text=True, check=True).stdout)["levels"]
put("protocols", "nec-demo", text("NEC1 D=4 F=8 repeat=1") + levels(caps[0]))
put("protocols", "xmp", text("XMP D=1 S=2 F=3") + levels(xmp))
put("protocols", "out-of-range", text("RC5 D=40 F=1") + levels(caps[1]))
put("protocols", "air-frame", text("RC6-6-32 D=128 F=12 repeat=3") + levels(caps[-1]))
