"""Idle cost of a running program: CPU time and wake-ups over a quiet span.

The program is started as program_run starts it, left until its windows
have painted and `settle_s` more seconds have passed, then watched for
`span_s` seconds while nothing happens: the CPU time of the whole process
tree (program and WebKit helpers) and its wake-ups, counted as voluntary
context switches of every thread (/proc/<pid>/task/*/status): a thread
that sleeps and is woken by a timer, a poll or a message switches out once
per wake-up.
"""
import collections
import dataclasses
import os
import shutil
import subprocess
import tempfile
import time

import process_memory
import program_run


@dataclasses.dataclass(frozen=True)
class IdleRun:
    seconds: float
    cpu_ms: float
    wakeups: int
    by_thread: list  # of (process name, thread name, wake-ups), busiest first

    @property
    def cpu_percent(self):
        return self.cpu_ms / 10 / self.seconds

    @property
    def wakeups_per_s(self):
        return self.wakeups / self.seconds


def _read(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


def _threads(pid):
    """{(process name, thread id, thread name): (voluntary switches, CPU ns)} of one
    process. The CPU time comes from schedstat, in nanoseconds: /proc/<pid>/stat
    counts in ticks of 10 ms, too coarse for a process that is nearly idle."""
    process_name = _read(f"/proc/{pid}/comm").strip()
    counts = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return counts
    for tid in tids:
        status = _read(f"/proc/{pid}/task/{tid}/status")
        schedstat = _read(f"/proc/{pid}/task/{tid}/schedstat").split()
        name, switches = "", None
        for line in status.splitlines():
            if line.startswith("Name:"):
                name = line.split(":", 1)[1].strip()
            elif line.startswith("voluntary_ctxt_switches:"):
                switches = int(line.split()[1])
        if switches is not None and schedstat:
            counts[(process_name, int(tid), name)] = (switches, int(schedstat[0]))
    return counts


def _snapshot(root):
    threads = {}
    for pid in process_memory.tree(root):
        threads.update(_threads(pid))
    return time.monotonic(), threads


def _difference(before, after):
    t0, threads0 = before
    t1, threads1 = after
    per_thread = collections.Counter()
    cpu_ns = 0
    # A thread that started meanwhile counts from zero; one that ended is lost.
    for key, (switches, ns) in threads1.items():
        switches0, ns0 = threads0.get(key, (0, 0))
        per_thread[(key[0], key[2])] += switches - switches0
        cpu_ns += ns - ns0
    busiest = [(p, t, n) for (p, t), n in per_thread.most_common() if n > 0]
    return IdleRun(t1 - t0, cpu_ns / 1e6, sum(per_thread.values()), busiest)


def measure(x, program, span_s=60.0, settle_s=10.0, poll_s=0.015, timeout_s=30.0):
    """Starts `program`, waits until it is idle and returns its IdleRun."""
    root = tempfile.mkdtemp(prefix=f"bv-bench-idle-{program.name}-")
    try:
        with open(os.path.join(root, "program.log"), "wb") as log:
            t0 = time.monotonic()
            process = subprocess.Popen([program.binary, *program.arguments(root)],
                                       env=program_run._fresh_environment(root), stdout=log,
                                       stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
            try:
                program_run._wait_painted(x, process, program, t0, poll_s, timeout_s)
                time.sleep(settle_s)
                before = _snapshot(process.pid)
                time.sleep(span_s)
                after = _snapshot(process.pid)
                if process.poll() is not None:
                    raise program_run.MeasureError(
                        f"{program.name} exited with code {process.returncode}")
            finally:
                program_run._stop(process)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return _difference(before, after)


def load_average():
    return " ".join(f"{value:.2f}" for value in os.getloadavg())


def describe(run, threads=6):
    busiest = ", ".join(f"{p}/{t} {n / run.seconds:.1f}" for p, t, n in run.by_thread[:threads])
    return (f"CPU {run.cpu_ms:7.1f} ms = {run.cpu_percent:6.3f} % of a core, "
            f"{run.wakeups_per_s:6.1f} wake-ups/s  [busiest threads, wake-ups/s: "
            f"{busiest or 'none'}]")
