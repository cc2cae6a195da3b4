#!/usr/bin/env python3
"""Checks the generated content: every scripts/gen_*.py, run into an empty
folder, writes exactly what content/ holds, so a hand edit of a generated file
fails here instead of being lost on the next run. Also checks that each
generator refuses arguments it does not know and writes nothing for --help,
and that every content file marked as generated comes from one of them.

    python3 scripts/check_generated.py     (exit 0: all match; 1: a difference)
"""
import difflib
import glob
import json
import os
import subprocess
import sys
import tempfile

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONTENT = os.path.join(REPO, "content")


def files_under(root):
    out = []
    for folder, _, names in os.walk(root):
        out += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return sorted(out)


def run(script, *args):
    return subprocess.run([sys.executable, script, *args], capture_output=True, text=True, cwd=REPO)


def first_difference(rel, expected, actual):
    try:
        expected, actual = expected.decode(), actual.decode()
    except UnicodeDecodeError:
        return "(the files differ; they are not text)"
    diff = difflib.unified_diff(actual.splitlines(), expected.splitlines(), "content/" + rel + " (in the repository)",
                                "content/" + rel + " (as generated)", lineterm="", n=1)
    return "\n".join(list(diff)[:12])


def check_generator(script, problems):
    name = os.path.relpath(script, REPO)
    written = set()
    with tempfile.TemporaryDirectory() as out:
        result = run(script, "--content", out)
        if result.returncode != 0:
            problems.append("%s failed (exit %d): %s" % (name, result.returncode, result.stderr.strip()))
            return written
        for rel in files_under(out):
            written.add(rel)
            with open(os.path.join(out, rel), "rb") as f:
                expected = f.read()
            try:
                with open(os.path.join(CONTENT, rel), "rb") as f:
                    actual = f.read()
            except FileNotFoundError:
                problems.append("%s writes content/%s, which is not in the repository: run it and commit"
                                % (name, rel))
                continue
            if actual != expected:
                problems.append("content/%s differs from what %s writes (edit the script, run it and commit "
                                "both):\n%s" % (rel, name, first_difference(rel, expected, actual)))
    for args, want in ((["--help"], 0), (["--no-such-option"], 2)):
        with tempfile.TemporaryDirectory() as out:
            result = run(script, "--content", out, *args)
            if result.returncode != want or files_under(out):
                problems.append("%s %s: exit %d and %d files written (wanted exit %d and none)"
                                % (name, " ".join(args), result.returncode, len(files_under(out)), want))
    return written


def marked_generated():
    out = []
    for rel in files_under(CONTENT):
        if not rel.endswith(".json"):
            continue
        try:
            with open(os.path.join(CONTENT, rel)) as f:
                doc = json.load(f)
        except ValueError:
            continue  # robotcity check reports files that are not JSON
        if isinstance(doc, dict) and "generated" in doc:
            out.append(rel)
    return out


def main():
    if len(sys.argv) > 1:
        sys.exit("usage: %s (takes no arguments)" % sys.argv[0])
    problems = []
    written = set()
    for script in sorted(glob.glob(os.path.join(REPO, "scripts", "gen_*.py"))):
        written |= check_generator(script, problems)
    for rel in marked_generated():
        if rel not in written:
            problems.append("content/%s says it is generated, but no scripts/gen_*.py writes it" % rel)
    for p in problems:
        print(p)
    print("%d generated files checked, %d problems" % (len(written), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
