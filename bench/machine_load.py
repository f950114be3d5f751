"""What the benchmarks run on: the processors a program may use, and other
work that keeps processors busy meanwhile.

`--cores LIST` (as taskset takes it: 0,1 or 0-3) runs every measured program
on those processors only, the peers and the floor as well as ours, as
`taskset -c LIST` does. `--load-cores LIST` starts the load generator for
the whole benchmark: one process on each of those processors, at normal
priority, each turning over 32 MiB of memory (so that it takes memory
bandwidth and the shared cache as well as its processor, as a compiler
does), until the benchmark ends. On its own:

    bench/machine_load.py 2-14        # until interrupted
"""

import os
import signal
import subprocess
import sys

MIB = 1024 * 1024


def parse_cores(text):
    """The processor numbers of a taskset list: "0,1", "2-14", "0,4-6"."""
    cores = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        cores.update(range(int(first), int(last or first) + 1))
    return sorted(cores)


def pinned(command, cores):
    """The command to run `command` on `cores` only (None: anywhere)."""
    if not cores:
        return command
    return ["taskset", "-c", ",".join(str(c) for c in cores)] + command


def _busy(core):
    os.sched_setaffinity(0, {core})
    parent = os.getppid()
    block = bytearray(32 * MIB)
    view = memoryview(block)
    value = 0
    # Until the generator that started it is gone, however it went.
    while os.getppid() == parent:
        # A pass over the block a page at a time, with some arithmetic.
        for offset in range(0, len(block), 4096):
            view[offset] = (view[offset] + value) & 0xFF
            value = (value * 1103515245 + 12345) & 0x7FFFFFFF


class Load:
    """The load generator on `cores`, stopped by stop() or at exit."""

    def __init__(self, cores):
        self.children = []
        for core in cores:
            child = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--child", str(core)],
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
            self.children.append(child)

    def stop(self):
        for child in self.children:
            child.terminate()
        for child in self.children:
            child.wait()
        self.children = []


def describe(cores, load_cores):
    parts = [f"programs on processors {','.join(map(str, cores))}" if cores else "programs on every processor"]
    if load_cores:
        parts.append(f"load generator on processors {','.join(map(str, load_cores))}")
    return "; ".join(parts)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--child":
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
        _busy(int(sys.argv[2]))
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    load = Load(parse_cores(sys.argv[1]))
    try:
        signal.pause()
    except KeyboardInterrupt:
        pass
    finally:
        load.stop()


if __name__ == "__main__":
    main()
