"""Memory and CPU time of a process tree, read from /proc.

PSS (proportional set size) charges each shared page to the processes that
map it in equal parts, so the PSS of several processes adds up without
counting a shared library twice: the sum over a program and its helpers is
what the program costs the machine. The other side of that split: while
some unrelated process maps the same WebKit libraries, part of their pages
is charged to it, and the tree's PSS drops. RSS counts every mapped page
in full, whoever else maps it, so it does not move with the rest of the
machine; `sharing_processes` tells when PSS was thus lowered.
"""
import dataclasses
import os

_TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


@dataclasses.dataclass(frozen=True)
class Usage:
    pid: int
    name: str
    pss_kib: int
    rss_kib: int
    cpu_ms: float  # user + system time so far


def _stat(pid):
    """(name, parent pid, start time, CPU ms) of a process, or None when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            text = f.read()
    except OSError:
        return None
    # The name is in parentheses and may itself hold spaces or parentheses.
    name = text[text.index("(") + 1:text.rindex(")")]
    fields = text[text.rindex(")") + 2:].split()
    cpu_ms = (int(fields[11]) + int(fields[12])) * 1000 / _TICKS_PER_SECOND
    return name, int(fields[1]), int(fields[19]), cpu_ms


def _pids():
    return [int(entry) for entry in os.listdir("/proc") if entry.isdigit()]


def identity(pid):
    """Something that tells this process apart from a later one with its pid."""
    stat = _stat(pid)
    return (stat[0], stat[2]) if stat else None


def tree(root):
    """The pids of `root` and all its descendants (sandbox helpers included)."""
    children = {}
    for pid in _pids():
        stat = _stat(pid)
        if stat:
            children.setdefault(stat[1], []).append(pid)
    found, queue = [], [root]
    while queue:
        pid = queue.pop()
        found.append(pid)
        queue.extend(children.get(pid, []))
    return found


def _rollup(pid):
    """{"Pss": KiB, "Rss": KiB, ...} of one process; None when it is gone."""
    values = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if rest.strip().endswith("kB"):
                    values[key] = int(rest.split()[0])
    except OSError:
        return None
    return values


def tree_usage(root):
    """Usage of `root` and of every descendant still running."""
    rows = []
    for pid in tree(root):
        stat, rollup = _stat(pid), _rollup(pid)
        if stat and rollup and "Pss" in rollup:
            rows.append(Usage(pid, stat[0], rollup["Pss"], rollup.get("Rss", 0), stat[3]))
    return rows


def sharing_processes(excluded, library="libwebkit2gtk"):
    """How many processes outside `excluded` map `library`."""
    count = 0
    for pid in set(_pids()) - set(excluded):
        try:
            with open(f"/proc/{pid}/maps") as f:
                if library in f.read():
                    count += 1
        except OSError:
            pass
    return count
