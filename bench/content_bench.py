#!/usr/bin/env python3
"""Time to content: corvane against a bare GTK + WebKitGTK view (the floor).

What a user waits for is the package's page, then its movie. Each program
is started by the X watcher (bench/x_watch) on an Xvfb display of the
benchmark's own, which times:

  window  its first top-level window is mapped;
  paint   the page's first paint: a quarter of the window has the page's
          own background colour (neither the toolkit's grey nor an empty
          web view's white);
  frame   the movie's first frame: the movie's colour inside the movie's
          box (the page draws a border round it);
  RSS     the peak of the resident set summed over every process the
          program started: its web and network processes and the sandbox.

corvane is given the package; the floor (bench/floor_view) the same page
already extracted, with the same Ruffle player. The programs take turns in
a rotating order, round after round; ratios are taken pair by pair within a
round, and the table shows their median and range. Round 0 warms the page
cache and is not counted.

Two packages: the demo, and "media", 300 MiB made with mvktool pack: the
demo's files with 20 entries of 10 MiB that do not compress (stored) and
10 of 10 MiB that do (deflated).

    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build-bench
    bench/content_bench.py --rounds 15

--also NAME=PATH times another corvane build beside it (for example the
main branch's, to see a change), each against the same floor runs.
"""

import argparse
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

import machine_load

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MIB = 1024 * 1024
MEDIA_VERSION = 2
# What the demo page shows: its background, the movie's diamond, the
# border round the movie.
PAGE_COLOUR, MOVIE_COLOUR, BOX_COLOUR = "12345a", "ffe08a", "f2b233"
MEASURES = [("window", "map_ms", "ms"), ("paint", "paint_ms", "ms"), ("first frame", "frame_ms", "ms"),
            ("RSS", "rss_peak_kib", "MiB")]


def media_package(work, mvktool, demo_content):
    """The 300 MiB package, written once: the demo's content as the build
    has it (its movie is written by the build) and 30 media files of 10 MiB,
    the same bytes on every run."""
    package = os.path.join(work, f"media-v{MEDIA_VERSION}.mvk")
    if os.path.exists(package):
        return package
    folder = os.path.join(work, "media-content")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(demo_content, folder)
    rng = random.Random(14)
    # Random bytes do not deflate: the packer stores them.
    for index in range(20):
        with open(os.path.join(folder, f"clip{index:02d}.flv"), "wb") as f:
            f.write(rng.randbytes(10 * MIB))
    # Sixteen values a byte, skewed: deflate takes them to about half.
    skew = bytes((b % 7) + (b % 11) for b in range(256))
    for index in range(10):
        with open(os.path.join(folder, f"sound{index:02d}.wav"), "wb") as f:
            f.write(rng.randbytes(10 * MIB).translate(skew))
    subprocess.run([mvktool, "pack", "--overwrite", folder, package + ".part"], check=True, stdout=subprocess.DEVNULL)
    os.replace(package + ".part", package)
    shutil.rmtree(folder)
    return package


def extracted(work, name, package, mvktool):
    """The package extracted once, for the floor."""
    folder = os.path.join(work, f"extracted-{name}")
    stamp = os.path.join(folder, ".from")
    source = f"{package} {os.path.getsize(package)} {os.path.getmtime(package)}"
    if os.path.exists(stamp) and open(stamp).read() == source:
        return folder
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    subprocess.run([mvktool, "extract", package, folder], check=True, stdout=subprocess.DEVNULL)
    with open(stamp, "w") as f:
        f.write(source)
    return folder


def settings_of(folder):
    """HtmlName, Width and Height of the extracted settings document."""
    import xml.etree.ElementTree as ElementTree
    root = ElementTree.parse(os.path.join(folder, "PXSettings.xml")).getroot()
    return root.findtext("HtmlName"), root.findtext("Width"), root.findtext("Height")


class Display:
    """An Xvfb server of the benchmark's own, without a window manager."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise SystemExit("Xvfb did not start")
        self.name = ":" + number

    def close(self):
        self.server.terminate()
        self.server.wait()


def watch(watcher, command, env, shots=None):
    options = ["--page-colour", PAGE_COLOUR, "--movie-colour", MOVIE_COLOUR, "--box-colour", BOX_COLOUR]
    if shots:
        options += ["--shots", shots]
    out = subprocess.run([watcher] + options + ["--"] + command, env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, check=True, text=True).stdout
    return json.loads(out)


def bench_package(name, package, programs, floor_command, rounds, env, watcher, temp, shots, cores):
    """{program: [result per counted round]}; the floor is "floor"."""
    names = list(programs) + ["floor"]
    results = {program: [] for program in names}
    for round_index in range(rounds + 1):
        shift = round_index % len(names)
        for program in names[shift:] + names[:shift]:
            command = machine_load.pinned(floor_command if program == "floor" else [programs[program], package], cores)
            shot = os.path.join(shots, f"{name}-{program}") if shots and round_index == rounds else None
            result = watch(watcher, command, env, shot)
            left = os.listdir(temp)
            if left:
                print(f"  {program}: left {left} in the temporary folder", file=sys.stderr)
                for entry in left:
                    shutil.rmtree(os.path.join(temp, entry), ignore_errors=True)
            if round_index > 0:
                results[program].append(result)
        print(f"  {name}: round {round_index}/{rounds}", file=sys.stderr, end="\r")
    print(file=sys.stderr)
    return results


def value(result, key, unit):
    figure = result.get(key)
    if figure is None:
        return None
    return figure / 1024 if unit == "MiB" else figure


def spread(values):
    if not values:
        return "-"
    return f"{statistics.median(values):.0f} ({min(values):.0f}-{max(values):.0f})"


def ratio_spread(values):
    if not values:
        return "-"
    return f"**{statistics.median(values):.2f}** ({min(values):.2f}-{max(values):.2f})"


def summarize(name, results, programs):
    floor = results["floor"]
    print(f"\n### {name}: {len(floor)} rounds\n")
    header = "| measure | floor |"
    rule = "|---|---|"
    for program in programs:
        header += f" {program} | {program} / floor |"
        rule += "---|---|"
    print(header)
    print(rule)
    rows = {}
    for label, key, unit in MEASURES:
        line = f"| {label}, {unit} | {spread([v for r in floor if (v := value(r, key, unit)) is not None])} |"
        for program in programs:
            own = results[program]
            figures = [v for r in own if (v := value(r, key, unit)) is not None]
            pairs = [value(a, key, unit) / value(b, key, unit) for a, b in zip(own, floor)
                     if value(a, key, unit) is not None and value(b, key, unit)]
            rows.setdefault(program, {})[label] = statistics.median(pairs) if pairs else None
            line += f" {spread(figures)} | {ratio_spread(pairs)} |"
        print(line)
    for program in ["floor"] + list(programs):
        missed = sum(1 for r in results[program] if r.get("frame_ms") is None)
        moved = sum(1 for r in results[program] if r.get("box_frame") and r.get("box_paint") != r.get("box_frame"))
        if missed or moved:
            print(f"\n{program}: movie never appeared in {missed}, its box moved in {moved} of "
                  f"{len(results[program])} runs")
    return rows


def size_text(size):
    return f"{size / MIB:.1f} MiB" if size >= MIB else f"{size / 1024:.1f} KiB"


def machine_text(ruffle):
    """What the figures depend on: the engine, the player, the machine's load."""
    webkit = subprocess.run(["pkg-config", "--modversion", "webkit2gtk-4.1"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True).stdout.strip() or "?"
    try:
        with open(os.path.join(ruffle, "package.json")) as f:
            player = json.load(f).get("version", "?")
    except (OSError, ValueError):
        player = "?"
    load = ", ".join(f"{v:.1f}" for v in os.getloadavg())
    return f"WebKitGTK {webkit}, Ruffle {player}, {os.cpu_count()} cores, load average {load} at the start"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(REPO, "build-bench"),
                        help="the build with corvane, mvktool, floor_view and x_watch")
    parser.add_argument("--work", default="/tmp/corvane-content-bench",
                        help="where the packages and extracted pages go (not the repository)")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--packages", default="demo,media")
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PATH",
                        help="time another corvane build as well, e.g. main=../main/build-bench/tools/corvane/corvane")
    parser.add_argument("--shots", help="keep the last round's screenshots (PPM) in this folder")
    parser.add_argument("--json", help="also write every run's figures to this file")
    parser.add_argument("--cores", help="run every program on these processors only, e.g. 0,1 (taskset)")
    parser.add_argument("--load-cores", help="keep these processors busy meanwhile (bench/machine_load.py), e.g. 2-14")
    args = parser.parse_args()
    cores = machine_load.parse_cores(args.cores) if args.cores else None
    load_cores = machine_load.parse_cores(args.load_cores) if args.load_cores else None

    build = os.path.abspath(args.build)
    corvane = os.path.join(build, "tools", "corvane", "corvane")
    mvktool = os.path.join(build, "tools", "mvktool", "mvktool")
    floor_view = os.path.join(build, "bench", "floor_view")
    watcher = os.path.join(build, "bench", "x_watch")
    ruffle = os.path.join(build, "tools", "corvane", "ruffle")
    for path in (corvane, mvktool, floor_view, watcher, os.path.join(ruffle, "ruffle.js")):
        if not os.path.exists(path):
            parser.error(f"{path} is missing: build {build} first (see bench/README.md)")
    programs = {"corvane": corvane}
    for extra in args.also:
        name, _, path = extra.partition("=")
        if not name or name in ("corvane", "floor") or not os.access(path, os.X_OK):
            parser.error(f"--also {extra}: give NAME=PATH of a corvane")
        programs[name] = os.path.abspath(path)
    os.makedirs(args.work, exist_ok=True)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    packages = {"demo": os.path.join(build, "demo", "demo.mvk")}
    print(machine_text(ruffle))
    print(machine_load.describe(cores, load_cores))
    load = machine_load.Load(load_cores or [])
    display = Display()
    temp = tempfile.mkdtemp(prefix="tmp-", dir=args.work)
    env = {key: value for key, value in os.environ.items()
           if key not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
    env.update({"DISPLAY": display.name, "GDK_BACKEND": "x11", "NO_AT_BRIDGE": "1", "TMPDIR": temp})
    everything = {}
    try:
        for name in args.packages.split(","):
            if name == "media" and name not in packages:
                packages[name] = media_package(args.work, mvktool, os.path.join(build, "demo", "content"))
            package = packages.get(name)
            if package is None:
                parser.error(f"unknown package {name} (demo, media)")
            folder = extracted(args.work, name, package, mvktool)
            page, width, height = settings_of(folder)
            floor_command = [floor_view, folder, page, ruffle, width, height]
            results = bench_package(name, package, programs, floor_command, args.rounds, env, watcher, temp,
                                    args.shots, cores)
            files = sum(e.stat().st_size for e in os.scandir(folder) if e.name != ".from")
            summarize(f"{name} ({size_text(files)} of files, {size_text(os.path.getsize(package))} packed)",
                      results, programs)
            everything[name] = results
    finally:
        load.stop()
        display.close()
        shutil.rmtree(temp, ignore_errors=True)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(everything, f, indent=1)


if __name__ == "__main__":
    main()
