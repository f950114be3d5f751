#!/usr/bin/env python3
"""Reads every #include of the tree and fails on one that crosses a layer.

The layers and what each may include are the table under "Layers the build
holds" in docs/ARCHITECTURE.md: one row a folder (or file), the tree's
folders and files it may include, and the kinds of system headers it may
include. A folder's rule holds for the files directly in it; a subfolder
has a row of its own. Each finding is printed as FILE:LINE: what and why.
"""

import argparse
import re
import subprocess
import sys
from pathlib import Path

SECTION = "## Layers the build holds"

# The C++ standard library, with the C library as C++ names it.
STANDARD = set(
    """algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
    climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp csignal cstdarg
    cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution expected filesystem
    format forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator
    latch limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue random
    ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
    stop_token streambuf string string_view syncstream system_error thread tuple type_traits typeindex typeinfo
    unordered_map unordered_set utility valarray variant vector version""".split()
)

# System headers other than the standard library, by their first path part
# or name; what matches none of these is a POSIX header.
LIBRARIES = {
    "zlib": ("zlib.h",),
    "isal": ("isa-l",),
    "libxml2": ("libxml",),
    "toolkit": ("gtk", "gdk", "glib", "glib.h", "glib-unix.h", "gio", "gobject", "webkit2", "jsc", "X11",
                "wayland-client.h", "cairo", "pango", "libsoup"),
}
KINDS = {"standard", "posix", "any"} | set(LIBRARIES)

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def system_kind(header):
    if header in STANDARD:
        return "standard"
    first = header.split("/", 1)[0]
    for kind, names in LIBRARIES.items():
        if first in names or header in names:
            return kind
    return "posix"


def read_rules(architecture):
    """The table's rows: {place: (tree entries, system kinds)}."""
    text = architecture.read_text(encoding="utf-8")
    if SECTION not in text:
        raise SystemExit(f"{architecture}: no section '{SECTION}'")
    rows = {}
    for line in text.split(SECTION, 1)[1].splitlines()[1:]:
        if line.startswith("## "):
            break
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        place = cells[0].strip("`")
        tree = {entry.strip("` ") for entry in cells[1].split(",") if entry.strip("` ") not in ("", "nothing")}
        kinds = {kind.strip() for kind in cells[2].split(",") if kind.strip()}
        unknown = kinds - KINDS
        if unknown:
            raise SystemExit(f"{architecture}: row {place}: unknown kinds {sorted(unknown)}")
        rows[place] = (tree, kinds)
    if not rows:
        raise SystemExit(f"{architecture}: the table under '{SECTION}' has no rows")
    return rows


def rule_for(path, rows):
    """The row that holds for a file: its own, else its folder's, else the
    nearest enclosing folder marked with a trailing '**'."""
    if path in rows:
        return path, rows[path]
    folder = str(Path(path).parent) + "/"
    if folder in rows:
        return folder, rows[folder]
    for parent in Path(path).parents:
        key = (str(parent) + "/**") if str(parent) != "." else "**"
        if key in rows:
            return key, rows[key]
    return None, None


def allows(tree, header):
    """Whether an entry of the tree column names the included file: the file
    itself, a folder's direct files ('platform/os/'), or a folder and all
    below it ('app/**')."""
    for entry in tree:
        if entry == header:
            return True
        if entry.endswith("/**") and header.startswith(entry[:-2]):
            return True
        if entry.endswith("/") and str(Path(header).parent) + "/" == entry:
            return True
    return False


def own_files(root):
    listed = subprocess.run(["git", "ls-files", "*.cpp", "*.h", "*.c"], cwd=root, capture_output=True, text=True)
    if listed.returncode == 0 and listed.stdout.strip():
        return sorted(listed.stdout.split())
    return sorted(str(p.relative_to(root)) for p in root.rglob("*") if p.suffix in (".cpp", ".h", ".c"))


def check(root, rows):
    findings = []
    for name in own_files(root):
        place, rule = rule_for(name, rows)
        if rule is None:
            findings.append(f"{name}:1: no row of the layer table holds for this file")
            continue
        tree, kinds = rule
        for number, line in enumerate((root / name).read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, header = match.groups()
            if quote == '"':
                # A name without a folder is the including folder's own,
                # beside it in the tree or generated beside it in the build.
                if "/" not in header:
                    continue
                if Path(header).parent == Path(name).parent or allows(tree, header) or "any" in tree:
                    continue
                findings.append(f"{name}:{number}: includes {header}, which {place} may not include")
            else:
                kind = system_kind(header)
                if "any" in kinds or kind in kinds:
                    continue
                findings.append(f"{name}:{number}: includes <{header}>, a {kind} header, which {place} may not include")
    return findings


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", type=Path, default=Path(__file__).resolve().parents[2])
    args = parser.parse_args()
    rows = read_rules(args.source / "docs" / "ARCHITECTURE.md")
    findings = check(args.source, rows)
    for finding in findings:
        print(finding)
    if findings:
        print(f"{len(findings)} include(s) cross a layer (the table: docs/ARCHITECTURE.md, '{SECTION}')")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
