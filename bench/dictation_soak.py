"""300 dictations in a row: does the program give back what each one takes?

The real program dictates a short utterance, push-to-talk, into the GTK
entry of bv_paste_target (another program) through the loopback stand-in for
the speech service, again and again, as bench/dictation_latency.py does once.
After one dictation and after every hundredth more it reads, for the
program and all its descendants (the WebKit processes, any helper): memory
(private pages, the target's figure, with PSS and RSS beside it, summed
from /proc/<pid>/smaps_rollup), open file descriptors
(/proc/<pid>/fd), threads (/proc/<pid>/task) and the processes themselves.
Targets: memory grows by 2 MiB at most from the 100th dictation to the last
(the first hundred may fill caches and the history), and descriptors,
threads and processes are back where they started.

Run it on a desktop with a keyring and PulseAudio:
  scripts/with-desktop.sh scripts/with-keyring.sh --keep-display \\
    scripts/with-pulseaudio.sh /usr/bin/python3 bench/dictation_soak.py
"""
import argparse
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktop"))

import dictation_support as support  # noqa: E402
import process_memory  # noqa: E402
from dictation_latency import HEARD, Keys, dictate, dictation_setup  # noqa: E402

GROWTH_TARGET_MIB = 2.0


def count_entries(path):
    try:
        return len(os.listdir(path))
    except OSError:
        return 0  # the process ended meanwhile


def snapshot(root_pid):
    """Memory, descriptors, threads and processes of the program's tree."""
    usage = process_memory.tree_usage(root_pid)
    pids = [u.pid for u in usage]
    private_kib = 0
    for pid in pids:
        rollup = process_memory._rollup(pid) or {}
        private_kib += rollup.get("Private_Clean", 0) + rollup.get("Private_Dirty", 0)
    page_anonymous_kib = sum((process_memory._rollup(u.pid) or {}).get("Anonymous", 0)
                             for u in usage if u.name.startswith("WebKitWebProc"))
    return {
        # The page process's heap: where the pages' growth shows, and unlike
        # private pages not moved when other programs map the same libraries.
        "page_anonymous_mib": page_anonymous_kib / 1024,
        # Pages no other process maps: what a leak adds to, and unlike PSS
        # not moved by other programs that map the same libraries.
        "private_mib": private_kib / 1024,
        "pss_mib": sum(u.pss_kib for u in usage) / 1024,
        "rss_mib": sum(u.rss_kib for u in usage) / 1024,
        "fds": sum(count_entries(f"/proc/{pid}/fd") for pid in pids),
        "threads": sum(count_entries(f"/proc/{pid}/task") for pid in pids),
        "processes": len(pids),
        "names": sorted(u.name for u in usage),
        "by_process": {u.name: (u.pss_kib / 1024, count_entries(f"/proc/{u.pid}/fd"),
                                count_entries(f"/proc/{u.pid}/task")) for u in usage},
    }


def settled_snapshot(root_pid, settle_s):
    # After the last paste's clipboard restore and any timer of the pages.
    time.sleep(settle_s)
    return snapshot(root_pid)


def describe(count, s, load):
    return (f"after {count:3} dictations: private {s['private_mib']:7.1f} MiB  PSS {s['pss_mib']:7.1f} MiB  RSS {s['rss_mib']:7.1f} MiB  "
            f"page heap {s['page_anonymous_mib']:6.1f} MiB  fds {s['fds']:4}  threads {s['threads']:4}  processes {s['processes']:2}  "
            f"(load {load[0]:.1f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--dictations", type=int, default=300)
    parser.add_argument("--every", type=int, default=100, help="dictations between readings")
    parser.add_argument("--seconds", type=float, default=1.0, help="length of each utterance")
    parser.add_argument("--settle", type=float, default=3.0, help="seconds before each reading")
    options = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="bv-bench-soak-")
    service, home = dictation_setup()
    speech = support.speech_file(folder, HEARD, seconds=options.seconds)
    app = target = keys = None
    readings = []
    try:
        app = support.App(home)
        target = support.PasteTarget("bv soak target")
        keys = Keys()
        support.set_settings(app, mode="cloud", activeProviderId=support.PROVIDER_RECORD_ID, pushToTalk=True)
        # One dictation first: the first loads what every later one uses.
        dictate(app, home, target, keys, service, speech)
        # WebDriver still reads the pill's state and stamps each release;
        # 1500 such reads alone leave the page process within 1 MiB.
        pid = app.process.pid
        readings.append((0, settled_snapshot(pid, options.settle)))
        print(describe(0, readings[-1][1], os.getloadavg()), flush=True)
        started = time.monotonic()
        for n in range(1, options.dictations + 1):
            dictate(app, home, target, keys, service, speech)
            if n % options.every == 0 or n == options.dictations:
                readings.append((n, settled_snapshot(pid, options.settle)))
                print(describe(n, readings[-1][1], os.getloadavg()) +
                      f"  [{(time.monotonic() - started) / n:.2f} s a dictation]", flush=True)
    finally:
        if keys:
            keys.close()
        if target:
            target.close()
        if app:
            app.quit()
        service.close()
        home.remove()
        shutil.rmtree(folder, ignore_errors=True)
    report(readings)
    return 0


def report(readings):
    first, last = readings[0][1], readings[-1][1]
    base = next((s for n, s in readings if n >= 100), first)
    growth = last["private_mib"] - base["private_mib"]
    print()
    print(f"memory (private) from the 100th dictation to the last: {growth:+.1f} MiB   "
          f"target <= {GROWTH_TARGET_MIB:g} MiB  {'met' if growth <= GROWTH_TARGET_MIB else 'MISSED'}")
    print(f"memory (PSS) from the 100th dictation to the last: {last['pss_mib'] - base['pss_mib']:+.1f} MiB")
    print(f"memory (RSS) from the 100th dictation to the last: {last['rss_mib'] - base['rss_mib']:+.1f} MiB")
    print(f"page process heap (anonymous) from the 100th dictation to the last: "
          f"{last['page_anonymous_mib'] - base['page_anonymous_mib']:+.1f} MiB")
    print(f"memory (private) from the start to the last: {last['private_mib'] - first['private_mib']:+.1f} MiB")
    for key in ("fds", "threads", "processes"):
        print(f"{key:10} at the start {first[key]:4}, at the end {last[key]:4}   "
              f"{'back where it started' if last[key] <= first[key] else 'MORE than at the start'}")
    if first["names"] != last["names"]:
        print(f"processes at the start: {first['names']}\nprocesses at the end:   {last['names']}")
    print("by process at the end (PSS MiB, fds, threads):")
    for name, figures in sorted(last["by_process"].items()):
        print(f"  {name:18} {figures[0]:7.1f} {figures[1]:5} {figures[2]:5}   "
              f"at the start {first['by_process'].get(name)}")


if __name__ == "__main__":
    sys.exit(main())
