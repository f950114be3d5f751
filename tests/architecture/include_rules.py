#!/usr/bin/env python3
"""Reads every #include of the tree and fails on one that crosses a layer.

The layers and what each may include are the table under "Layers the build
holds" in docs/ARCHITECTURE.md: one row a folder (or file), the tree's
folders and files it may include, and the kinds of system headers it may
include. A folder's rule holds for the files directly in it; a subfolder
has a row of its own.

Given what the build is made of (--layers, the JSON that the configure step
writes), it also holds each library to its public headers: a file of
another library or a tool includes only those, and the library that
includes them links the one that owns them, publicly when the including
file is itself a public header. Tests, fuzzing targets and benchmarks look
inside what they test and are held to the table alone.

Each finding is printed as FILE:LINE: what and why.
"""

import argparse
import json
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
    "fluidsynth": ("fluidsynth.h", "fluidsynth"),
    "toolkit": ("gtk", "gdk", "glib", "glib.h", "glib-unix.h", "gio", "gobject", "webkit2", "jsc", "X11",
                "wayland-client.h", "cairo", "pango", "libsoup"),
    # The Windows API and COM, and the Windows C library's own headers.
    "win32": ("windows.h", "msxml2.h", "objbase.h", "oleauto.h", "shellapi.h", "io.h", "ole2.h", "commctrl.h",
              "exdisp.h", "exdispid.h", "mshtml.h", "mshtmhst.h", "ocidl.h", "oleidl.h", "docobj.h", "urlmon.h",
              "downloadmgr.h", "mshtmdid.h"),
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


WHITE_BOX = ("tests/", "fuzz/", "bench/")
LINK_ONLY = re.compile(r"^\$<LINK_ONLY:(.+)>$")


class Targets:
    """The tree's targets as the build describes them: which owns a file,
    what each exposes, and what each reaches through its links."""

    def __init__(self, layers, root):
        self.targets = json.loads(layers.read_text(encoding="utf-8"))
        self.root = root.resolve()
        self.owner = {}
        self.public = {}
        for name, target in self.targets.items():
            folder = Path(target["folder"]).resolve()
            headers = {self.relative(folder / h) for h in target["HEADER_SET"]}
            self.public[name] = headers
            for header in headers:
                self.owner[header] = name
        for name, target in self.targets.items():
            folder = Path(target["folder"]).resolve()
            for source in target["SOURCES"]:
                objects = re.match(r"^\$<TARGET_OBJECTS:(.+)>$", source)
                if objects:
                    # An object library built into this one: its files count as
                    # this library's, and so do its links.
                    target.setdefault("objects", []).append(objects.group(1))
                    continue
                path = self.relative(folder / source)
                if path:
                    self.owner.setdefault(path, name)
        for name, target in self.targets.items():
            for part in target.get("objects", []):
                for path, owner in list(self.owner.items()):
                    if owner == part:
                        self.owner[path] = name
                self.public[name] |= self.public.get(part, set())
                self.targets[name]["LINK_LIBRARIES"] += self.targets[part]["LINK_LIBRARIES"]
                self.targets[name]["INTERFACE_LINK_LIBRARIES"] += self.targets[part]["INTERFACE_LINK_LIBRARIES"]

    def relative(self, path):
        try:
            return str(Path(path).resolve().relative_to(self.root))
        except ValueError:
            return None

    def owner_of(self, path):
        """The target a file is part of: by its listing, else by the source
        of its name beside it, else by the one target of its folder."""
        if path in self.owner:
            return self.owner[path]
        stem = str(Path(path).with_suffix(".cpp"))
        if stem in self.owner:
            return self.owner[stem]
        folder = str(Path(path).parent)
        owners = {o for p, o in self.owner.items() if str(Path(p).parent) == folder}
        return owners.pop() if len(owners) == 1 else None

    def reach(self, name, publicly):
        """The targets whose public headers `name` may include: itself, and
        what its links give it (only its public ones when `publicly`)."""
        seen = {name}
        first = self.links(name, interface=publicly)
        work = list(first)
        while work:
            other = work.pop()
            if other in seen or other not in self.targets:
                continue
            seen.add(other)
            work.extend(self.links(other, interface=True))
        return seen

    def links(self, name, interface):
        target = self.targets.get(name)
        if target is None:
            return []
        found = []
        for link in target["INTERFACE_LINK_LIBRARIES" if interface else "LINK_LIBRARIES"]:
            if LINK_ONLY.match(link):
                continue
            found.append(link)
        for part in target.get("objects", []):
            found.append(part)
        return found


def check_targets(root, targets):
    findings = []
    for name in own_files(root):
        if name.startswith(WHITE_BOX):
            continue
        user = targets.owner_of(name)
        if user is None:
            findings.append(f"{name}:1: no target of the build is made of this file")
            continue
        public_file = name in targets.public.get(user, set())
        for number, line in enumerate((root / name).read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) != '"' or "/" not in match.group(2):
                continue
            header = match.group(2)
            if Path(header).parent == Path(name).parent:
                continue
            owner = targets.owner_of(header)
            if owner is None or owner == user:
                continue
            if header not in targets.public.get(owner, set()):
                findings.append(f"{name}:{number}: includes {header}, which is not a public header of {owner}")
            elif owner not in targets.reach(user, publicly=public_file):
                how = "publicly (a public header includes it)" if public_file else "at all"
                findings.append(f"{name}:{number}: includes {header} of {owner}, which {user} does not link {how}")
    return findings


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", type=Path, default=Path(__file__).resolve().parents[2])
    parser.add_argument("--layers", type=Path, help="the build's layers.json, for the public headers and links")
    args = parser.parse_args()
    rows = read_rules(args.source / "docs" / "ARCHITECTURE.md")
    findings = check(args.source, rows)
    if args.layers:
        findings += check_targets(args.source, Targets(args.layers, args.source))
    for finding in findings:
        print(finding)
    if findings:
        print(f"{len(findings)} include(s) cross a layer (the table: docs/ARCHITECTURE.md, '{SECTION}')")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
