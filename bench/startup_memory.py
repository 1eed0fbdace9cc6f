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

import idle_cost
import program_run
import x11_client

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.join(os.path.dirname(HERE), "build")

# Ours may cost this much more than the bare program.
STARTUP_TARGET = 1.15
MEMORY_TARGET = 1.10


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ours", default=os.path.join(BUILD, "borvanta-voice"))
    parser.add_argument("--bare", default=os.path.join(BUILD, "bench", "bare_webview"))
    parser.add_argument("--before", default=None,
                        help="an earlier build of ours, measured in the same rounds and "
                             "compared with the one under --ours")
    parser.add_argument("--runs", type=int, default=5, help="measured runs of each program")
    parser.add_argument("--warm-up", type=int, default=1,
                        help="unmeasured runs of each program first (caches, D-Bus services)")
    parser.add_argument("--settle", type=float, default=5.0,
                        help="seconds after start at which memory is read")
    parser.add_argument("--poll-ms", type=float, default=15.0)
    parser.add_argument("--timeout", type=float, default=30.0,
                        help="seconds to wait for the windows to paint")
    add_idle_arguments(parser)
    return parser.parse_args()


def programs(args):
    ours = program_run.Program("ours", args.ours, "Borvanta Voice", window_count=2)
    bare = program_run.Program(
        "bare", args.bare, "Bare WebView", window_count=1,
        arguments=lambda root: [os.path.join(root, "data", "bare-webview", "webview")])
    before = None
    if args.before:
        before = program_run.Program("before", args.before, "Borvanta Voice", window_count=2)
    return ours, bare, before


def round_order(i, ours, bare, before):
    """Who goes when in round i: each program in turn takes every place."""
    order = [bare, ours] if before is None else [bare, ours, before]
    shift = i % len(order)
    return order[shift:] + order[:shift]


def describe(run):
    windows = ", ".join(f"{w.width}x{w.height} shown {w.shown_ms:.0f} painted {w.painted_ms:.0f}"
                        for w in run.windows)
    line = (f"start-up {run.startup_ms:5.0f} ms  PSS {run.pss_kib / 1024:5.1f} MiB  "
            f"RSS {run.rss_kib / 1024:5.1f} MiB  CPU {run.cpu_ms:5.0f} ms  [{windows}]")
    if run.sharers:
        line += f"  ({run.sharers} other WebKit processes running)"
    return line


def breakdown(run):
    totals = {}
    for p in run.processes:
        pss, cpu = totals.get(p.name, (0, 0))
        totals[p.name] = (pss + p.pss_kib, cpu + p.cpu_ms)
    return ", ".join(f"{name} {pss / 1024:.1f} MiB / {cpu:.0f} ms"
                     for name, (pss, cpu) in sorted(totals.items(), key=lambda item: -item[1][0]))


def figure_row(label, unit, ours, bare, target=None):
    ratio = ours / bare
    digits = 0 if unit == "ms" else 1
    row = f"{label:16}{ours:>9.{digits}f} {unit:3}{bare:>9.{digits}f} {unit:3}{ratio:>9.2f}x"
    if target is None:
        return row + "    (no target)"
    return row + f"   <= {target:.2f}x  " + ("met" if ratio <= target else "MISSED")


def report(runs, ours, bare, settle_s, label="ours"):
    def median(program, figure):
        return statistics.median(figure(r) for r in runs[program.name])

    count = len(runs[ours.name])
    print(f"\nMedians of {count} runs each: {ours.name} ({ours.binary}) against the bare program")
    print(f"{'':16}{label:>9}{'':4}{'bare':>9}{'':4}{label + '/bare':>10}   target")
    print(figure_row("start-up", "ms", median(ours, lambda r: r.startup_ms),
                     median(bare, lambda r: r.startup_ms), STARTUP_TARGET))
    print(figure_row("memory (PSS)", "MiB", median(ours, lambda r: r.pss_kib / 1024),
                     median(bare, lambda r: r.pss_kib / 1024), MEMORY_TARGET))
    print(figure_row("RSS, summed", "MiB", median(ours, lambda r: r.rss_kib / 1024),
                     median(bare, lambda r: r.rss_kib / 1024)))
    print(figure_row(f"CPU in {settle_s:g} s", "ms", median(ours, lambda r: r.cpu_ms),
                     median(bare, lambda r: r.cpu_ms)))
    for program in (ours, bare):
        spread = sorted(r.startup_ms for r in runs[program.name])
        print(f"{program.name} start-up range {spread[0]:.0f}-{spread[-1]:.0f} ms")
    for program in (ours, bare):
        middle = sorted(runs[program.name], key=lambda r: r.pss_kib)[count // 2]
        print(f"{program.name} by process (PSS / CPU, median run): {breakdown(middle)}")
    if any(r.sharers for rs in runs.values() for r in rs):
        print("Note: other programs mapped the WebKit libraries during some runs; their share "
              "of the library pages is missing from those PSS figures (RSS is unaffected).")


def compare_builds(runs, ours, before):
    def median(program, figure):
        return statistics.median(figure(r) for r in runs[program.name])

    print(f"\nThis build against the earlier one (medians, same rounds)")
    print(f"{'':16}{'ours':>9}{'':4}{'before':>9}{'':4}{'ours/before':>12}")
    for label, unit, figure in (("start-up", "ms", lambda r: r.startup_ms),
                                ("memory (PSS)", "MiB", lambda r: r.pss_kib / 1024),
                                ("CPU in 5 s", "ms", lambda r: r.cpu_ms)):
        o, b = median(ours, figure), median(before, figure)
        digits = 0 if unit == "ms" else 1
        print(f"{label:16}{o:>9.{digits}f} {unit:3}{b:>9.{digits}f} {unit:3}{o / b:>11.2f}x")


# Idle cost: CPU of the whole program (all its processes, main window shown,
# pill idle) and its wake-ups per second, against the bare program, over a
# span in which nothing happens. Kept in this one block.
IDLE_CPU_TARGET = 1.10


def add_idle_arguments(parser):
    parser.add_argument("--idle-seconds", type=float, default=60.0,
                        help="span over which idle CPU and wake-ups are counted (0: skip)")
    parser.add_argument("--idle-settle", type=float, default=10.0,
                        help="seconds after painting before the idle span starts")
    parser.add_argument("--idle-runs", type=int, default=1, help="idle runs of each program")


def measure_idle(x, ours, bare, args):
    if args.idle_seconds <= 0 or args.idle_runs <= 0:
        return
    print(f"\nIdle: {args.idle_seconds:g} s counted from {args.idle_settle:g} s after the "
          f"windows painted; wake-ups are voluntary context switches of every thread")
    runs = {ours.name: [], bare.name: []}
    for i in range(args.idle_runs):
        for program in (bare, ours) if i % 2 == 0 else (ours, bare):
            load_before = idle_cost.load_average()
            run = idle_cost.measure(x, program, span_s=args.idle_seconds,
                                    settle_s=args.idle_settle, poll_s=args.poll_ms / 1000,
                                    timeout_s=args.timeout)
            runs[program.name].append(run)
            print(f"idle {i + 1}   {program.name}  {idle_cost.describe(run)}  "
                  f"(load average {load_before} before, {idle_cost.load_average()} after)",
                  flush=True)

    def median(program, figure):
        return statistics.median(figure(r) for r in runs[program.name])

    cpu_ours, cpu_bare = (median(p, lambda r: r.cpu_percent) for p in (ours, bare))
    wake_ours, wake_bare = (median(p, lambda r: r.wakeups_per_s) for p in (ours, bare))
    print(f"{'':16}{'ours':>9}{'':4}{'bare':>9}{'':4}{'ours/bare':>10}   target")
    # Percent of a core can be zero for the bare program: the ratio then
    # says little, and the absolute difference is printed beside it.
    cpu_ratio = cpu_ours / cpu_bare if cpu_bare > 0 else float("inf")
    print(f"{'idle CPU':16}{cpu_ours:>8.3f}% {'':3}{cpu_bare:>8.3f}% {'':3}{cpu_ratio:>9.2f}x"
          f"   <= {IDLE_CPU_TARGET:.2f}x  " + ("met" if cpu_ratio <= IDLE_CPU_TARGET else "MISSED")
          + f"  (difference {cpu_ours - cpu_bare:+.3f} % of a core)")
    wake_ratio = wake_ours / wake_bare if wake_bare > 0 else float("inf")
    print(f"{'wake-ups':16}{wake_ours:>9.1f} {'/s':3}{wake_bare:>9.1f} {'/s':3}"
          f"{wake_ratio:>9.2f}x    (no target)")
    print(f"load average at the end: {idle_cost.load_average()}")


def main():
    args = parse_arguments()
    ours, bare, before = programs(args)
    for program in (ours, bare, before):
        if program and not os.access(program.binary, os.X_OK):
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
    print(f"start-up: process start to last window painted; memory and CPU time: the program "
          f"and its descendants, {args.settle:g} s after start")
    if before:
        print(f"before: {before.binary}")
    runs = {p.name: [] for p in (ours, bare, before) if p}
    try:
        for i in range(args.warm_up):
            for program in round_order(0, ours, bare, before):
                print(f"warm-up  {program.name:6}  {describe(measure(program))}", flush=True)
        for i in range(args.runs):
            # Rotate who goes first, so that drift favours none of them.
            for program in round_order(i, ours, bare, before):
                run = measure(program)
                runs[program.name].append(run)
                print(f"run {i + 1}    {program.name:6}  {describe(run)}", flush=True)
                time.sleep(0.3)
    except (program_run.MeasureError, OSError) as e:
        print(f"could not measure: {e}", file=sys.stderr)
        return 1
    report(runs, ours, bare, args.settle)
    if before:
        report(runs, before, bare, args.settle, label="before")
        compare_builds(runs, ours, before)
    try:
        measure_idle(x, ours, bare, args)
    except (program_run.MeasureError, OSError) as e:
        print(f"could not measure idle cost: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
