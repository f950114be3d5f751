#!/usr/bin/env python3
"""Times `mvktool extract` against flattening archivers on generated packages.

Every tool extracts every package into a fresh, empty directory, several
rounds over, interleaved and in a rotating order so that the machine's noise
falls on all tools alike. Printed per package: the median wall time and CPU
time of each tool, its peak resident set (ru_maxrss of the child), and the
ratio of mvktool's time to the fastest peer's, as the median of the per-round
ratios. Round 0 warms the page cache and checks what every tool extracted
against the package's manifest; it is not counted.

    bench/install-peers          # once: unzip, 7zz, bsdtar, GNU time
    bench/extract_bench.py --rounds 7
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import time
import zlib

import bench_packages
import machine_load

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_MVKTOOL = os.path.join(REPO, "build-bench", "tools", "mvktool", "mvktool")
GNU_TIME = "/usr/bin/time"
# mvktool and the other builds of it given with --also: never peers.
OWN_BUILDS = {"mvktool"}
# mvktool's time at most this share of the fastest peer's, per package.
TARGETS = {"large": 0.35, "small": 0.5, "small-dd": 0.5, "tiny": 0.8, "one": 0.8}
# What a worker thread of the extraction may add to the peak resident set.
WORKER_MIB = 1.5

# A flattening extractor on Python's zipfile, run as a child like the others.
PY_EXTRACT = r"""
import os, shutil, sys, zipfile
package, out = sys.argv[1:3]
with zipfile.ZipFile(package) as archive:
    for info in archive.infolist():
        name = info.filename.replace("\\", "/").rsplit("/", 1)[-1]
        if info.is_dir() or name in ("", ".", ".."):
            continue
        with archive.open(info) as src, open(os.path.join(out, name), "wb") as dst:
            shutil.copyfileobj(src, dst, 65536)
"""


def tool_commands(mvktool):
    return {
        "mvktool": lambda pkg, out: [mvktool, "extract", pkg, out],
        "unzip": lambda pkg, out: ["unzip", "-q", "-j", "-o", pkg, "-d", out],
        "7zz": lambda pkg, out: ["7zz", "e", "-y", "-bso0", "-bsp0", f"-o{out}", pkg],
        "bsdtar": lambda pkg, out: ["bsdtar", "-xf", pkg, "-C", out, "-s", ",.*/,,"],
        "zipfile": lambda pkg, out: [sys.executable, "-c", PY_EXTRACT, pkg, out],
    }


class Run:
    def __init__(self, wall, cpu, rss_kib, code, stderr):
        self.wall, self.cpu, self.rss_kib, self.code, self.stderr = wall, cpu, rss_kib, code, stderr


def run_child(command, work):
    """Runs one extraction. Wall time from just before the fork to the reap;
    CPU time and peak RSS as GNU time reports them for the tool itself: a
    child forked by this Python process would count Python's own pages, as
    the kernel keeps the peak of the address space that exec replaced."""
    report = os.path.join(work, "rusage.txt")
    stderr_path = os.path.join(work, "stderr.txt")
    with open(stderr_path, "wb") as err:
        start = time.perf_counter()
        child = subprocess.Popen([GNU_TIME, "-q", "-f", "%M %U %S", "-o", report] + command,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=err)
        _, status, _ = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    with open(stderr_path, "rb") as err:
        text = err.read(2000).decode("utf-8", "replace")
    with open(report) as f:
        fields = f.read().split()
    try:
        rss_kib, user, system = int(fields[-3]), float(fields[-2]), float(fields[-1])
    except (IndexError, ValueError):
        rss_kib, user, system = 0, 0.0, 0.0
    return Run(wall, user + system, rss_kib, child.returncode, text)


def fresh_dir(path):
    if os.path.lexists(path):
        shutil.rmtree(path)
    os.makedirs(path)


def check_output(out, manifest, contents):
    """None when `out` holds exactly the manifest's files, otherwise what differs."""
    found = {}
    for entry in os.scandir(out):
        if not entry.is_file(follow_symlinks=False):
            return f"unexpected non-file {entry.name}"
        found[entry.name] = entry.stat().st_size
    missing = sorted(set(manifest) - set(found))
    extra = sorted(set(found) - set(manifest))
    if missing or extra:
        return f"{len(missing)} missing (e.g. {missing[:3]}), {len(extra)} extra (e.g. {extra[:3]})"
    for name, (size, crc) in manifest.items():
        if found[name] != size:
            return f"{name}: {found[name]} bytes, expected {size}"
        if contents:
            with open(os.path.join(out, name), "rb") as f:
                value = 0
                while block := f.read(1 << 20):
                    value = zlib.crc32(block, value)
            if value != crc:
                return f"{name}: CRC-32 {value:08x}, expected {crc:08x}"
    return None


def bench_package(name, path, manifest, tools, commands, rounds, work, sync, cores):
    """{tool: [Run per counted round]}, and the tools that failed."""
    results = {tool: [] for tool in tools}
    failed = {}
    out = os.path.join(work, "out", name)
    for round_index in range(rounds + 1):
        shift = round_index % len(tools)
        for tool in tools[shift:] + tools[:shift]:
            if tool in failed:
                continue
            fresh_dir(out)
            if sync:
                os.sync()
            run = run_child(machine_load.pinned(commands[tool](path, out), cores), work)
            problem = None
            if run.code != 0:
                problem = f"exit {run.code}: {run.stderr.strip()[:300]}"
            elif round_index == 0:
                problem = check_output(out, manifest, contents=True)
            if problem:
                failed[tool] = problem
            elif round_index > 0:
                results[tool].append(run)
        shutil.rmtree(out)
    return results, failed


def summarize(name, results, failed, tools):
    rows = []
    peers = [t for t in tools if t not in OWN_BUILDS and t not in failed]
    ratios = {}
    for own in tools:
        if own in OWN_BUILDS and own not in failed and peers:
            per_round = [results[own][i].wall / min(results[p][i].wall for p in peers)
                         for i in range(len(results[own]))]
            ratios[own] = statistics.median(per_round)
    ratio = ratios.get("mvktool")
    print(f"\n{name}")
    print(f"  {'tool':<13} {'wall s':>8} {'min s':>8} {'cpu s':>8} {'peak RSS MiB':>13}")
    for tool in tools:
        if tool in failed:
            print(f"  {tool:<13} FAILED: {failed[tool]}")
            continue
        runs = results[tool]
        wall = statistics.median(r.wall for r in runs)
        cpu = statistics.median(r.cpu for r in runs)
        rss = max(r.rss_kib for r in runs) / 1024
        rows.append({"tool": tool, "wall": wall, "min": min(r.wall for r in runs),
                     "cpu": cpu, "rss_mib": rss})
        print(f"  {tool:<13} {wall:8.3f} {rows[-1]['min']:8.3f} {cpu:8.3f} {rss:13.2f}")
    target = TARGETS.get(name, 0.8)
    for own, value in ratios.items():
        fastest = min((r for r in rows if r["tool"] not in OWN_BUILDS), key=lambda r: r["wall"])
        verdict = "meets" if value <= target else "misses"
        print(f"  {own} / fastest peer (median of per-round ratios): {value:.3f} "
              f"(fastest by median: {fastest['tool']}) -> {verdict} the {target} target")
    return {"package": name, "rows": rows, "ratio": ratio, "ratios": ratios, "failed": failed}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--work", default="/tmp/corvane-bench",
                        help="where packages and extractions go (not the repository)")
    parser.add_argument("--mvktool", default=DEFAULT_MVKTOOL)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--packages", default=",".join(bench_packages.PACKAGES))
    parser.add_argument("--tools", default="mvktool,unzip,7zz,bsdtar,zipfile")
    parser.add_argument("--regenerate", action="store_true",
                        help="write the packages even when current ones exist")
    parser.add_argument("--no-sync", dest="sync", action="store_false",
                        help="do not flush the file system before each run")
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PATH",
                        help="time another mvktool build as well (not a peer), e.g. "
                             "mvktool-zlib=build-zlib/tools/mvktool/mvktool")
    parser.add_argument("--json", help="also write the figures to this file")
    parser.add_argument("--cores", help="run every tool on these processors only, e.g. 0,1 (taskset)")
    parser.add_argument("--load-cores", help="keep these processors busy meanwhile (bench/machine_load.py), e.g. 2-14")
    args = parser.parse_args()
    cores = machine_load.parse_cores(args.cores) if args.cores else None
    load_cores = machine_load.parse_cores(args.load_cores) if args.load_cores else None

    tools = args.tools.split(",")
    commands = tool_commands(os.path.abspath(args.mvktool))
    for extra in args.also:
        name, _, path = extra.partition("=")
        if not name or not os.access(path, os.X_OK):
            parser.error(f"--also {extra}: give NAME=PATH of an mvktool")
        commands[name] = lambda pkg, out, exe=os.path.abspath(path): [exe, "extract", pkg, out]
        OWN_BUILDS.add(name)
        tools.append(name)
    for tool in tools:
        if tool not in commands:
            parser.error(f"unknown tool {tool}")
    if "mvktool" in tools and not os.access(args.mvktool, os.X_OK):
        parser.error(f"no mvktool at {args.mvktool} (build it, or pass --mvktool)")
    for tool in tools:
        if tool not in OWN_BUILDS and tool != "zipfile" and shutil.which(tool) is None:
            parser.error(f"{tool} is not installed (bench/install-peers)")
    if not os.access(GNU_TIME, os.X_OK):
        parser.error(f"{GNU_TIME} is missing (bench/install-peers installs it)")
    os.makedirs(args.work, exist_ok=True)

    print(f"{os.cpu_count()} processors, load average "
          f"{', '.join(f'{v:.1f}' for v in os.getloadavg())} at the start; "
          f"{machine_load.describe(cores, load_cores)}")
    summary = []
    load = machine_load.Load(load_cores or [])
    try:
        for name in args.packages.split(","):
            path, manifest = bench_packages.ensure_package(args.work, name, args.regenerate)
            results, failed = bench_package(name, path, manifest, tools, commands,
                                            args.rounds, args.work, args.sync, cores)
            summary.append(summarize(name, results, failed, tools))
    finally:
        load.stop()

    mvk = {s["package"]: next((r for r in s["rows"] if r["tool"] == "mvktool"), None)
           for s in summary}
    if all(mvk.values()) and mvk:
        worst = max(r["rss_mib"] for r in mvk.values())
        print(f"\nmvktool peak RSS: at most {worst:.2f} MiB (the target: 8 MiB and "
              f"{WORKER_MIB} MiB a worker, {8 + 6 * WORKER_MIB} MiB with six: "
              f"{'meets' if worst <= 8 + 6 * WORKER_MIB else 'misses'} it)")
        if "small" in mvk and "large" in mvk:
            print(f"mvktool peak RSS small vs large: {mvk['small']['rss_mib']:.2f} vs "
                  f"{mvk['large']['rss_mib']:.2f} MiB")
    if args.json:
        with open(args.json, "w") as f:
            json.dump(summary, f, indent=1)
    if any(s["failed"] for s in summary):
        sys.exit(1)


if __name__ == "__main__":
    main()
