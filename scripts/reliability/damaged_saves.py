#!/usr/bin/env python3
"""Damaged saves: starts the real program on save folders damaged in each way
a disk or a user can damage them. Each run must start, tell the player (a
line on standard error), and set the file aside or refuse the folder; none
may crash.

Usage: damaged_saves.py ROBOTCITY CONTENT
"""
import os
import sqlite3
import stat
import subprocess
import sys
import tempfile

WRITES = "".join(f"prefs string key{k} \"{'v' * 200}\"\n" for k in range(200)) + "frame\n"
CHECK = "prefs int Fresh 1\nexpect prefs int Fresh 1\nframe\n"


def run(exe, content, save, script_dir, text):
    path = os.path.join(script_dir, "s.scn")
    with open(path, "w") as f:
        f.write(text)
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1")
    return subprocess.run([exe, "play", "--content", content, "--save", save, "--script", path],
                          capture_output=True, env=env, timeout=300)


def store(exe, content, folder, tmp):
    """A real store with many pages, made by the program itself."""
    os.makedirs(folder, exist_ok=True)
    r = run(exe, content, folder, tmp, WRITES)
    if r.returncode != 0:
        raise SystemExit(f"cannot make a store: {r.stdout.decode()} {r.stderr.decode()}")
    return os.path.join(folder, "save.db")


def flip(path, offset):
    with open(path, "r+b") as f:
        f.seek(offset)
        b = f.read(1)
        f.seek(offset)
        f.write(bytes([b[0] ^ 0xFF]))


def leave_wal(db):
    """Writes rows that live only in the write-ahead log, then ends without a checkpoint."""
    code = ("import sqlite3, os, sys\n"
            "c = sqlite3.connect(sys.argv[1])\n"
            "c.execute('PRAGMA journal_mode=WAL')\n"
            "for k in range(20): c.execute('INSERT OR REPLACE INTO kv VALUES(?, 0, ?)', (b'w%d' % k, k)); c.commit()\n"
            "os._exit(0)\n")
    subprocess.run([sys.executable, "-c", code, db], check=True)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    exe, content = sys.argv[1], sys.argv[2]
    root = os.geteuid() == 0
    failures = 0
    with tempfile.TemporaryDirectory(prefix="rc-damaged-") as tmp:
        def folder(name):
            return os.path.join(tmp, name)

        def empty(f):
            os.makedirs(f)
            open(os.path.join(f, "save.db"), "wb").close()

        def truncated(f):
            db = store(exe, content, f, tmp)
            os.truncate(db, os.path.getsize(db) // 2)

        def flipped(f):
            db = store(exe, content, f, tmp)
            flip(db, 100)  # the first page's b-tree header

        def foreign(f):
            os.makedirs(f)
            c = sqlite3.connect(os.path.join(f, "save.db"))
            c.execute("CREATE TABLE kv(name TEXT, amount INTEGER)")
            c.execute("INSERT INTO kv VALUES('a', 1)")
            c.commit()
            c.close()

        def wal_damaged(f):
            db = store(exe, content, f, tmp)
            leave_wal(db)
            flip(db + "-wal", 40)  # the first frame's header: later frames follow it

        def directory(f):
            os.makedirs(os.path.join(f, "save.db"))

        def read_only(f):
            os.makedirs(f)
            os.chmod(f, stat.S_IRUSR | stat.S_IXUSR)

        cases = [  # name, damage, folder or None, expected outcome
            ("empty", empty, "set aside"),
            ("truncated", truncated, "set aside"),
            ("byte-flipped", flipped, "set aside"),
            ("foreign schema", foreign, "set aside"),
            ("WAL damaged", wal_damaged, "set aside"),
            ("directory", directory, "refused"),
            ("read-only", None if root else read_only, "refused"),
        ]
        for name, damage, outcome in cases:
            f = folder(name.replace(" ", "-"))
            if damage is None:
                f = "/proc/rc-save"  # root writes anywhere a file system lets it; /proc lets no one
            else:
                damage(f)
            r = run(exe, content, f, tmp, CHECK)
            err = r.stderr.decode(errors="replace")
            out = r.stdout.decode(errors="replace")
            crashed = r.returncode < 0 or r.returncode > 2 or "Sanitizer" in err or "runtime error" in err
            if outcome == "set aside":
                aside = os.path.isdir(f) and any(".damaged-" in n for n in os.listdir(f))
                ok = not crashed and r.returncode == 0 and "damaged" in err and aside and "1 passed" in out
            else:
                ok = not crashed and r.returncode == 2 and "cannot keep progress" in out + err
            told = (err.strip() or out.strip()).splitlines()[0] if (err.strip() or out.strip()) else "(nothing)"
            print(f"{'ok  ' if ok else 'FAIL'} {name}: exit {r.returncode}, {outcome if ok else 'not ' + outcome}: {told}")
            failures += not ok
            if damage is read_only:
                os.chmod(f, stat.S_IRWXU)
    print(f"damaged saves: {len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
