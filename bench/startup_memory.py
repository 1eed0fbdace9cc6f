"""Start-up time and memory of our program against a bare WebKitGTK program.

Run inside the private desktop, after building:
    scripts/with-desktop.sh /usr/bin/python3 bench/startup_memory.py
Both programs are measured in the same run, in alternating order, and the
figures are printed beside their ratio and its target. A missed target is
reported, not failed: the exit code is 0 whenever everything was measured.
"""
import argparse
import os
import statistics
import sys
import time

import program_run
import x11_client

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.join(os.path.dirname(HERE), "build")

STARTUP_TARGET = 1.15
MEMORY_TARGET = 1.10


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ours", default=os.path.join(BUILD, "borvanta-voice"))
    parser.add_argument("--bare", default=os.path.join(BUILD, "bench", "bare_webview"))
    parser.add_argument("--runs", type=int, default=5, help="measured runs of each program")
    parser.add_argument("--warm-up", type=int, default=1,
                        help="unmeasured runs of each program first (caches, D-Bus services)")
    parser.add_argument("--settle", type=float, default=5.0,
                        help="seconds after start at which memory is read")
    parser.add_argument("--poll-ms", type=float, default=15.0)
    parser.add_argument("--timeout", type=float, default=30.0,
                        help="seconds to wait for the windows to paint")
    return parser.parse_args()


def programs(args):
    ours = program_run.Program("ours", args.ours, "Borvanta Voice", window_count=2)
    bare = program_run.Program(
        "bare", args.bare, "Bare WebView", window_count=1,
        arguments=lambda root: [os.path.join(root, "data", "bare-webview", "webview")])
    return ours, bare


def describe(run):
    windows = ", ".join(f"{w.width}x{w.height} shown {w.shown_ms:.0f} painted {w.painted_ms:.0f}"
                        for w in run.windows)
    return f"start-up {run.startup_ms:6.0f} ms   PSS {run.pss_kib / 1024:6.1f} MiB   [{windows}]"


def breakdown(run):
    totals = {}
    for name, pss in run.processes:
        totals[name] = totals.get(name, 0) + pss
    return ", ".join(f"{name} {pss / 1024:.1f}"
                     for name, pss in sorted(totals.items(), key=lambda item: -item[1]))


def verdict(ratio, target):
    return "met" if ratio <= target else "MISSED"


def report(runs, ours, bare):
    startup = {p.name: statistics.median(r.startup_ms for r in runs[p.name]) for p in (ours, bare)}
    memory = {p.name: statistics.median(r.pss_kib for r in runs[p.name]) / 1024
              for p in (ours, bare)}
    startup_ratio = startup["ours"] / startup["bare"]
    memory_ratio = memory["ours"] / memory["bare"]
    count = len(runs["ours"])
    print(f"\nMedians of {count} runs each")
    print(f"{'':18}{'ours':>12}{'bare':>12}{'ours/bare':>11}{'target':>10}")
    print(f"{'start-up':18}{startup['ours']:>9.0f} ms{startup['bare']:>9.0f} ms"
          f"{startup_ratio:>10.2f}x{'<= ' + str(STARTUP_TARGET) + 'x':>10}  "
          f"{verdict(startup_ratio, STARTUP_TARGET)}")
    print(f"{'memory (PSS)':18}{memory['ours']:>8.1f} MiB{memory['bare']:>8.1f} MiB"
          f"{memory_ratio:>10.2f}x{'<= ' + str(MEMORY_TARGET) + 'x':>10}  "
          f"{verdict(memory_ratio, MEMORY_TARGET)}")
    for program in (ours, bare):
        spread = sorted(r.startup_ms for r in runs[program.name])
        print(f"{program.name} start-up range {spread[0]:.0f}-{spread[-1]:.0f} ms")
    for program in (ours, bare):
        middle = sorted(runs[program.name], key=lambda r: r.pss_kib)[count // 2]
        print(f"{program.name} PSS by process (MiB, median run): {breakdown(middle)}")


def main():
    args = parse_arguments()
    ours, bare = programs(args)
    for program in (ours, bare):
        if not os.access(program.binary, os.X_OK):
            print(f"{program.binary} is missing: build first (cmake --build build)",
                  file=sys.stderr)
            return 2
    try:
        x = x11_client.Connection()
    except (OSError, ValueError) as e:
        print(f"no usable X display ({e}): run under scripts/with-desktop.sh", file=sys.stderr)
        return 2

    def measure(program):
        return program_run.measure(x, program, settle_s=args.settle,
                                   poll_s=args.poll_ms / 1000, timeout_s=args.timeout)

    print(f"ours: {ours.binary}\nbare: {bare.binary}")
    print(f"start-up = process start to last window painted; memory = PSS of the process tree "
          f"{args.settle:.0f} s after start")
    runs = {ours.name: [], bare.name: []}
    try:
        for i in range(args.warm_up):
            for program in (bare, ours):
                print(f"warm-up  {program.name}  {describe(measure(program))}", flush=True)
        for i in range(args.runs):
            # Alternate which one goes first, so that drift favours neither.
            for program in (bare, ours) if i % 2 == 0 else (ours, bare):
                run = measure(program)
                runs[program.name].append(run)
                print(f"run {i + 1}    {program.name}  {describe(run)}", flush=True)
                time.sleep(0.3)
    except program_run.MeasureError as e:
        print(f"could not measure: {e}", file=sys.stderr)
        return 1
    report(runs, ours, bare)
    return 0


if __name__ == "__main__":
    sys.exit(main())
