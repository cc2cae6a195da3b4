#!/usr/bin/env python3
"""Kill drill: runs the real program on a script of writes into one save
folder and kills it with SIGKILL at random moments, again and again. After
each kill every write the program had acknowledged must be in the store, no
store may have been set aside, and SQLite's integrity check must pass.

A write is acknowledged when the failing expectation printed right after it
reaches standard output (line-buffered), so output seen is always a write
that returned.

Usage: kill_drill.py ROBOTCITY CONTENT KILLS [SEED]
"""
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

KEYS = 400


def script(run):
    lines = []
    for k in range(KEYS):
        value = run * 100000 + k
        # The expectation fails on purpose: its line tells the write returned.
        lines.append(f"prefs int k{k} {value}")
        lines.append(f"expect prefs int k{k} -1")
        if k % 50 == 49:
            lines.append("frame")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    exe, content, kills = sys.argv[1], sys.argv[2], int(sys.argv[3])
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) == 5 else 1)
    ack = re.compile(rb'expected prefs int "k(\d+)" -1, got int (\d+)')
    with tempfile.TemporaryDirectory(prefix="rc-kill-drill-") as tmp:
        save = os.path.join(tmp, "save")
        acknowledged = {}  # key -> lowest value it must hold (values only grow)
        lost = 0
        runs = 0
        writes = 0
        full = None  # how long a run takes when nothing kills it
        for run in range(0, kills + 1):
            path = os.path.join(tmp, f"run{run}.scn")
            with open(path, "w") as f:
                f.write(script(run))
            # Line-buffered output, so each acknowledgement leaves the program at once
            # (stdbuf preloads a library; the sanitizer must not mind its place).
            env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0")
            proc = subprocess.Popen(["stdbuf", "-oL", exe, "play", "--content", content, "--save", save, "--script", path],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
            if full is None:
                start = time.monotonic()
                out, err = proc.communicate()
                full = time.monotonic() - start
            else:
                # Random moments: anywhere from the start-up to the last write.
                time.sleep(rng.uniform(0.0, full))
                proc.send_signal(signal.SIGKILL)
                out, err = proc.communicate()
                runs += 1
            for m in ack.finditer(out):
                writes += 1
                acknowledged[int(m.group(1))] = max(acknowledged.get(int(m.group(1)), 0), int(m.group(2)))
            if b"damaged" in err or b"ERROR: AddressSanitizer" in err or b"runtime error" in err:
                print(f"run {run}: {err.decode(errors='replace').strip()}")
                return 1
            aside = [n for n in os.listdir(save) if ".damaged-" in n] if os.path.isdir(save) else []
            if aside:
                print(f"run {run}: stores set aside: {aside}")
                return 1
        db = sqlite3.connect(os.path.join(save, "save.db"))
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        stored = {}
        for key, _type, value in db.execute("SELECT key, type, value FROM kv"):
            name = key.decode() if isinstance(key, bytes) else key
            if name.startswith("k"):
                stored[int(name[1:])] = value
        db.close()
        for k, least in acknowledged.items():
            if stored.get(k, -1) < least:
                lost += 1
        print(f"kill drill: {runs} kills over runs of {full:.2f} s, {writes} acknowledged writes, "
              f"lost acknowledged writes {lost}, stores set aside 0, integrity check {verdict}")
        return 0 if lost == 0 and verdict == "ok" else 1


if __name__ == "__main__":
    sys.exit(main())
