#!/usr/bin/env python3
"""Time to first frame of the desktop game.

Starts the window build under Xvfb RUNS times (a fresh data directory each time, as a
first launch) and prints the median of every start-up phase the game logs
(VOLTMERGE_STARTUP_STATS) and of the renderer's own first-frame figures. With two
binaries, the runs alternate between them, so both see the same machine load.

    benchmarks/startup_desktop.py [--runs N] BINARY [BINARY...]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile


def one_run(binary, data):
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    env = dict(os.environ, VOLTMERGE_STARTUP_STATS="1", VOLTMERGE_RENDER_STATS="1")
    out = subprocess.run(["xvfb-run", "-a", binary, "--data-dir", data, "--screenshot",
                          os.path.join(data, "shot.png"), "--frames", "90"],
                         env=env, capture_output=True, text=True, timeout=120)
    figures = {}
    timeline = [l for l in out.stderr.splitlines() if l.startswith("start-up:")]
    if timeline:  # the last line of a run has every phase
        for part in timeline[-1][len("start-up:"):].split(","):
            m = re.match(r"\s*(.+?) ([0-9.]+) ms$", part)
            if not m:
                continue
            name, ms = m.group(1), float(m.group(2))
            figures[name if name.endswith(" at") else "phase: " + name] = ms
        for line in timeline:
            m = re.search(r"first frame at ([0-9.]+) ms", line)
            if m:
                figures["first frame at"] = float(m.group(1))
    render = re.search(r"first frame on screen (\d+) ms.*draw (\d+) ms", out.stderr)
    if render:
        figures["render: first frame on screen"] = float(render.group(1))
        figures["render: first draw"] = float(render.group(2))
    if not figures:
        sys.exit(f"{binary}: no start-up figures in its log:\n{out.stderr[-2000:]}")
    return figures


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runs", type=int, default=9)
    ap.add_argument("binaries", nargs="+")
    args = ap.parse_args()
    if args.runs < 1:
        ap.error("--runs must be at least 1")
    if not shutil.which("xvfb-run"):
        print("SKIP: needs xvfb-run (Debian: xvfb)")
        return 77
    for b in args.binaries:
        if not os.access(b, os.X_OK):
            ap.error(f"no game binary at {b}")
    results = {b: [] for b in args.binaries}
    with tempfile.TemporaryDirectory() as tmp:
        for _ in range(args.runs):
            for b in args.binaries:
                results[b].append(one_run(b, os.path.join(tmp, "data")))
    for b, runs in results.items():
        print(f"{b} ({len(runs)} runs; ms)")
        names = []
        for r in runs:
            names += [n for n in r if n not in names]
        for n in names:
            xs = [r[n] for r in runs if n in r]
            print(f"  {n:34s} median {statistics.median(xs):7.1f}   min {min(xs):7.1f}   max {max(xs):7.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
