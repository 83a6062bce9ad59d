#!/usr/bin/env python3
"""The whole program closed from any state, as a desktop closes it: SIGTERM at random moments of
the start-up, with a start-up message box open, after captures came in, at the descriptor limit;
kill -9 during live capture followed by a normal start; a second instance on the same folder.

Each case copies the program into a scratch folder (its data folder), fills the lists, runs it
offscreen with a private runtime folder and checks the files afterwards: the process ended within
a few seconds, every capture is in the history, nothing half-written or journalled is left, and
a run that changed nothing left the files as they were.

    close_from_any_state.py VIREO VIREO_SEND [ROUNDS]
"""
import os
import random
import resource
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time

RECORD = 4412
vireo, send = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 12
rng = random.Random(int(os.environ.get("SEED", "28")))
failures = []


def record(i):
    levels = [9000, 4500]
    for b in range(32):
        levels += [560, 1690 if (i >> (b % 16)) & 1 else 560]
    levels.append(560)
    head = bytearray(316)
    struct.pack_into("<H", head, 0, 1)
    head[8:14] = b"Unknow"
    struct.pack_into("<i", head, 38, 2026)
    head[42], head[43], head[44], head[45], head[46], head[47] = 15, 3, i % 60, 14, i % 100, i % 60
    struct.pack_into("<i", head, 312, len(levels))
    body = struct.pack("<%di" % len(levels), *levels) + bytes(4 * (1024 - len(levels)))
    return bytes(head) + body


class Folder:
    def __init__(self, history=5, favourites=2):
        self.path = tempfile.mkdtemp(prefix="vireo-close-")
        self.runtime = tempfile.mkdtemp(prefix="vireo-run-")
        os.chmod(self.runtime, 0o700)
        self.exe = os.path.join(self.path, "vireo")
        shutil.copy(vireo, self.exe)
        self.write("history", b"".join(record(i) for i in range(history)))
        self.write("lib", b"".join(record(100 + i) for i in range(favourites)))

    def write(self, name, data):
        with open(os.path.join(self.path, name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(os.path.join(self.path, name), "rb") as f:
            return f.read()

    def env(self):
        e = dict(os.environ)
        e.update(QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=self.runtime, LANG="C.UTF-8")
        return e

    def start(self, limit=None):
        def lower():
            if limit:
                resource.setrlimit(resource.RLIMIT_NOFILE, (limit, limit))
        return subprocess.Popen([self.exe], cwd=self.path, env=self.env(), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, preexec_fn=lower)

    def send(self, i):
        levels = [9000, 4500]
        for k in range(32):
            levels += [560, 1690 if (i >> (k % 8)) & 1 else 560]
        levels = " ".join(str(v) for v in levels + [560])
        return subprocess.run([send, "--text", levels], env=self.env(), capture_output=True, timeout=20).returncode

    def leftovers(self):
        return sorted(n for n in os.listdir(self.path)
                      if n.startswith("journal-") or ".tmp-" in n or ".changed-" in n)

    def done(self):
        shutil.rmtree(self.path, ignore_errors=True)
        shutil.rmtree(self.runtime, ignore_errors=True)


def check(case, ok, detail=""):
    if not ok:
        failures.append("%s: %s" % (case, detail))
        print("FAIL", case, detail, flush=True)


def terminate(case, proc, sig=signal.SIGTERM, within=6.0):
    proc.send_signal(sig)
    try:
        proc.wait(within)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        check(case, False, "still running %.0f s after the signal" % within)
        return False
    return True


def wait_for_server(folder, seconds=15.0):
    path = os.path.join(folder.runtime, "Vireo")
    end = time.time() + seconds
    while time.time() < end:
        if os.path.exists(path):
            return True
        time.sleep(0.05)
    return False


# 1. SIGTERM at random moments of the start-up: the process ends, and a run that changed nothing
#    leaves the lists as they were (no rewrite, nothing beside, no journal).
for r in range(rounds):
    f = Folder()
    before = (f.read("history"), f.read("lib"))
    stamps = [os.stat(os.path.join(f.path, n)).st_mtime_ns for n in ("history", "lib")]
    p = f.start()
    time.sleep(rng.uniform(0.0, 1.2))
    case = "start-up round %d" % r
    if terminate(case, p):
        check(case, p.returncode in (0, -signal.SIGTERM), "exit status %s" % p.returncode)
    check(case, (f.read("history"), f.read("lib")) == before, "lists changed")
    check(case, [os.stat(os.path.join(f.path, n)).st_mtime_ns for n in ("history", "lib")] == stamps,
          "lists rewritten")
    check(case, f.leftovers() == [], "left behind: %s" % f.leftovers())
    f.done()

# 2. Captures came in, then SIGTERM: every capture is in the history.
f = Folder()
p = f.start()
if wait_for_server(f):
    sent = sum(f.send(i) == 0 for i in range(3))
    time.sleep(0.5)
    if terminate("captures then SIGTERM", p):
        check("captures then SIGTERM", len(f.read("history")) == (5 + sent) * RECORD,
              "history holds %d records, expected %d" % (len(f.read("history")) // RECORD, 5 + sent))
    check("captures then SIGTERM", f.leftovers() == [], str(f.leftovers()))
else:
    check("captures then SIGTERM", False, "no capture server")
    p.kill()
f.done()

# 3. A start-up message box is open (a FIFO named "lib"), a capture comes in, SIGTERM: the box
#    does not hold the close, the FIFO stays, the capture is saved.
f = Folder()
os.remove(os.path.join(f.path, "lib"))
os.mkfifo(os.path.join(f.path, "lib"))
p = f.start()
if wait_for_server(f):
    time.sleep(1.0)
    sent = f.send(7) == 0
    time.sleep(0.5)
    if terminate("message box open", p):
        check("message box open", len(f.read("history")) == (5 + sent) * RECORD, "capture lost")
        check("message box open", stat.S_ISFIFO(os.stat(os.path.join(f.path, "lib")).st_mode), "lib replaced")
else:
    check("message box open", False, "no capture server")
    p.kill()
f.done()

# 4. kill -9 at random moments of live capture, then a normal start and close: every capture
#    placed more than a second before the kill is in the history (what came in during the last
#    second may be lost, nothing before it), and nothing is there twice.
for r in range(3):
    case = "kill -9 round %d, restart" % r
    f = Folder()
    p = f.start()
    if wait_for_server(f):
        sent_at = []
        deadline = time.time() + rng.uniform(1.5, 3.0)
        i = 0
        while time.time() < deadline:
            if f.send(20 + i) == 0:
                sent_at.append(time.time())
            i += 1
            time.sleep(rng.uniform(0.02, 0.15))
        p.kill()
        killed = time.time()
        p.wait()
        p = f.start()
        time.sleep(3.0)
        if terminate(case, p):
            got = len(f.read("history")) // RECORD - 5
            safe = sum(t < killed - 1.0 for t in sent_at)
            check(case, safe <= got <= len(sent_at),
                  "%d captures back; %d were sent, %d of them over a second before the kill" %
                  (got, len(sent_at), safe))
            check(case, f.leftovers() == [], str(f.leftovers()))
    else:
        check(case, False, "no capture server")
        p.kill()
    f.done()

# 5. Two instances on one folder: the second says it has no capture server and which process
#    has it; the idle second one closing first leaves the files to the first.
f = Folder()
p = f.start()  # a first run learns its settings (the start folder): ir.ini is there from now on
time.sleep(2.0)
terminate("settings run", p)
first = f.start()
if wait_for_server(f):
    second = f.start()
    time.sleep(3.0)
    terminate("second instance", second)
    err = second.stderr.read().decode(errors="replace")
    check("second instance", "no capture server" in err and str(first.pid) in err, err.strip()[-300:])
    sent = f.send(40) == 0
    time.sleep(0.5)
    terminate("first instance", first)
    check("two instances", len(f.read("history")) == (5 + sent) * RECORD, "capture lost")
    check("two instances", f.leftovers() == [], "left behind: %s" % f.leftovers())
else:
    check("two instances", False, "no capture server")
    first.kill()
f.done()

# 6. At the descriptor limit: idle clients fill the connections of a process with few
#    descriptors; SIGTERM still saves the capture that came in.
f = Folder()
p = f.start(limit=96)
if wait_for_server(f):
    import socket
    idle = []
    for _ in range(60):
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            s.connect(os.path.join(f.runtime, "Vireo"))
        except OSError:
            s.close()
            break
        idle.append(s)
    sent = f.send(50) == 0
    time.sleep(1.0)
    if terminate("descriptor limit", p):
        check("descriptor limit", len(f.read("history")) == (5 + sent) * RECORD, "capture lost")
        check("descriptor limit", f.leftovers() == [], str(f.leftovers()))
    for s in idle:
        s.close()
else:
    check("descriptor limit", False, "no capture server")
    p.kill()
f.done()

print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
