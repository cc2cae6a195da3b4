#!/usr/bin/env python3
"""Soak: the bot of soak_script.py plays every level of the four modes for a
simulated SECONDS at full speed under the sanitizers (leaks included). It must
end cleanly, and its resident memory must stay flat after the first loop.

Usage: soak.py ROBOTCITY CONTENT SECONDS
"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    exe, content, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    with tempfile.TemporaryDirectory(prefix="rc-soak-") as tmp:
        script = os.path.join(tmp, "soak.scn")
        subprocess.run([sys.executable, os.path.join(HERE, "soak_script.py"), str(seconds), script], check=True)
        with open(script) as f:
            header = f.readline()
        loops = int(header.split(": ")[1].split()[0])
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16:abort_on_error=1")
        start = time.monotonic()
        proc = subprocess.Popen([exe, "play", "--content", content, "--save", os.path.join(tmp, "save"),
                                 "--script", script], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        samples = []  # (seconds since start, KiB)
        while proc.poll() is None:
            kib = rss_kib(proc.pid)
            if kib:
                samples.append((time.monotonic() - start, kib))
            time.sleep(0.25)
        out, err = proc.communicate()
        took = time.monotonic() - start
    text = err.decode(errors="replace")
    result = out.decode(errors="replace").strip().splitlines()
    if proc.returncode != 0 or "Sanitizer" in text or "runtime error" in text:
        print(f"soak: exit {proc.returncode}: {(result or [''])[-2:]} {text[-2000:]}")
        return 1
    if not samples:
        print("soak: no memory samples")
        return 1
    first_loop = took / loops
    after_first = [kib for t, kib in samples if t >= first_loop] or [samples[-1][1]]
    base, peak, final = after_first[0], max(k for _, k in samples), samples[-1][1]
    growth = max(after_first) - base
    print(f"soak: {loops} loops, {seconds:.0f} simulated s in {took:.0f} s; resident memory: peak {peak // 1024} MiB, "
          f"after the first loop {base // 1024} MiB, final {final // 1024} MiB, growth after the first loop "
          f"{growth // 1024} MiB; no leak, no sanitizer report")
    # Flat: allocator pages settle, but nothing may climb with every loop.
    return 0 if growth <= max(base // 10, 32 * 1024) else 1


if __name__ == "__main__":
    sys.exit(main())
