"""Memory of a process tree, read from /proc.

PSS (proportional set size) charges each shared page to the processes that
map it in equal parts, so the PSS of several processes adds up without
counting a shared library twice: the sum over a program and its helpers is
what the program costs the machine.
"""
import os


def _stat(pid):
    """(name, parent pid, start time) of a process, or None when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            text = f.read()
    except OSError:
        return None
    # The name is in parentheses and may itself hold spaces or parentheses.
    name = text[text.index("(") + 1:text.rindex(")")]
    fields = text[text.rindex(")") + 2:].split()
    return name, int(fields[1]), int(fields[19])


def identity(pid):
    """Something that tells this process apart from a later one with its pid."""
    stat = _stat(pid)
    return (stat[0], stat[2]) if stat else None


def tree(root):
    """The pids of `root` and all its descendants (sandbox helpers included)."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            stat = _stat(int(entry))
            if stat:
                children.setdefault(stat[1], []).append(int(entry))
    found, queue = [], [root]
    while queue:
        pid = queue.pop()
        found.append(pid)
        queue.extend(children.get(pid, []))
    return found


def pss_kib(pid):
    """PSS of one process in KiB; None when it is gone or cannot be read."""
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def tree_pss(root):
    """[(pid, name, PSS KiB)] for `root` and every descendant still running."""
    rows = []
    for pid in tree(root):
        stat, pss = _stat(pid), pss_kib(pid)
        if stat and pss is not None:
            rows.append((pid, stat[0], pss))
    return rows
