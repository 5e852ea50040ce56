#!/usr/bin/env python3
"""The desktop game's first frame and memory against the floor (benchmarks/clear_swap).

Starts one Xvfb and runs, RUNS times and alternating so that every binary sees the same
machine load, the floor program and each game binary: 120 frames each, then exit. For every
binary it prints the least, median and greatest first frame on screen (ms after the process
started, as each program logs it) and peak resident memory (the process's own, from wait4),
and the same of their ratios to the floor's in the same round; for the record, also the floor
drawing one triangle with the smallest shader (on a software rasterizer that wakes its
shader compiler). A game runs twice per round: on a fresh data directory (a first launch)
and again on the same one (a second launch, with what the first one kept).

    benchmarks/window_vs_floor.py [--runs N] --floor build/clear_swap BINARY [BINARY...]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        display = f.readline().strip()
    if not display:
        sys.exit("Xvfb did not start")
    return xvfb, ":" + display


def one_run(argv, env):
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    err = proc.stderr.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    m = re.search(r"first frame on screen (\d+) ms", err)
    if proc.returncode != 0 or not m:
        sys.exit(f"{argv[0]}: exit {proc.returncode}, no first frame in its log:\n{err[-2000:]}")
    return float(m.group(1)), usage.ru_maxrss / 1024.0  # ms, MiB


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runs", type=int, default=9)
    ap.add_argument("--floor", required=True)
    ap.add_argument("games", nargs="+")
    args = ap.parse_args()
    if not shutil.which("Xvfb"):
        print("SKIP: needs Xvfb (Debian: xvfb)")
        return 77
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, VOLTMERGE_RENDER_STATS="1")
    results = {}  # name -> ([ms], [MiB])
    try:
        with tempfile.TemporaryDirectory() as tmp:
            for run in range(args.runs):
                order = [args.floor] + args.games
                if run % 2:
                    order.reverse()
                for binary in order:
                    if binary == args.floor:
                        runs = [("floor " + binary, [binary, "--frames", "120"]),
                                ("floor with one triangle", [binary, "--frames", "120", "--triangle"])]
                    else:
                        data = os.path.join(tmp, "data")
                        shutil.rmtree(data, ignore_errors=True)
                        game = [binary, "--data-dir", data, "--screenshot", os.path.join(tmp, "shot.png"), "--frames", "120"]
                        runs = [(binary + " (first launch)", game), (binary + " (second launch)", game)]
                    for name, argv in runs:
                        ms, mib = one_run(argv, env)
                        results.setdefault(name, ([], []))
                        results[name][0].append(ms)
                        results[name][1].append(mib)
    finally:
        xvfb.terminate()
        xvfb.wait()
    floor_ms = results["floor " + args.floor][0]
    floor_mib = results["floor " + args.floor][1]

    def spread(xs):
        return f"{min(xs):6.2f} {statistics.median(xs):6.2f} {max(xs):6.2f}"

    print(f"{args.runs} rounds; min / median / max of each figure, and of its ratio to the floor's in the same round")
    print(f"{'':48} {'first frame (ms)':>20} {'x floor':>20} {'peak RSS (MiB)':>23} {'x floor':>20}")
    for name, (ms, mib) in results.items():
        ms_ratio = [a / b for a, b in zip(ms, floor_ms)]
        mib_ratio = [a / b for a, b in zip(mib, floor_mib)]
        print(f"{name:48} {min(ms):6.0f} {statistics.median(ms):6.0f} {max(ms):6.0f} {spread(ms_ratio)}"
              f" {min(mib):7.1f} {statistics.median(mib):7.1f} {max(mib):7.1f} {spread(mib_ratio)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
