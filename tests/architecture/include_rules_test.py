#!/usr/bin/env python3
"""The include rule catches what it is for: each planted crossing in a small
tree of its own is named with its file and line, and the tree without them
passes."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).with_name("include_rules.py")

TABLE = """# A tree
## Layers the build holds
| folder | may include from the tree | may include from the system |
|---|---|---|
| `core/` | `platform/`, `platform/os/api.h` | standard |
| `platform/` | nothing | standard |
| `platform/os/` | `platform/` | standard, posix |
| `platform/gtk/` | `platform/`, `platform/os/api.h` | standard, posix, toolkit |
| `tests/**` | any | any |
"""

CLEAN = {
    "core/main.cpp": (
        '#include "core/main.h"\n#include "platform/types.h"\n#include "platform/os/api.h"\n#include <string>\n'
    ),
    "core/main.h": "#include <vector>\n",
    "platform/types.h": "#include <cstdint>\n",
    "platform/os/api.h": '#include "platform/types.h"\n',
    "platform/os/api.cpp": '#include "platform/os/api.h"\n#include <unistd.h>\n',
    "platform/gtk/window.cpp": '#include "platform/os/api.h"\n#include <gtk/gtk.h>\n#include "generated.h"\n',
    "tests/deep/any_test.cpp": '#include "platform/gtk/window.h"\n#include <gtk/gtk.h>\n',
}

# Each crossing: the file it is planted in, the line added, and what the
# finding must name.
CROSSINGS = [
    ("core/main.cpp", "#include <unistd.h>", "a posix header"),
    ("core/main.cpp", "#include <gtk/gtk.h>", "a toolkit header"),
    ("core/main.cpp", '#include "platform/gtk/window.h"', "platform/gtk/window.h"),
    ("core/main.cpp", '#include "platform/os/private.h"', "platform/os/private.h"),
    ("platform/gtk/window.cpp", '#include "core/main.h"', "core/main.h"),
    ("platform/types.h", "#include <libxml/tree.h>", "a libxml2 header"),
    ("platform/types.h", '  #  include "platform/os/api.h"', "platform/os/api.h"),
]


def make_tree(root, plant=None):
    (root / "docs").mkdir()
    (root / "docs" / "ARCHITECTURE.md").write_text(TABLE)
    for name, text in CLEAN.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    (root / "platform/os/private.h").write_text("")
    (root / "platform/gtk/window.h").write_text("")
    if plant:
        name, line, _ = plant
        path = root / name
        path.write_text(path.read_text() + line + "\n")
        return name, len(path.read_text().splitlines())
    return None


def run_checker(root, layers=None):
    command = [sys.executable, str(CHECKER), "--source", str(root)]
    if layers:
        command += ["--layers", str(layers)]
    return subprocess.run(command, capture_output=True, text=True)


def target(folder, sources, headers=(), links=(), public_links=()):
    return {"folder": folder, "type": "STATIC_LIBRARY", "SOURCES": list(sources), "HEADER_SET": list(headers),
            "LINK_LIBRARIES": list(links), "INTERFACE_LINK_LIBRARIES": list(public_links)}


def write_layers(root, core_links=("os_lib",), core_public_links=("$<LINK_ONLY:os_lib>",)):
    """The build of the small tree: every library links the types publicly,
    core links os privately, gtk links os publicly."""
    layers = {
        "types_lib": target(f"{root}/platform", [], ["types.h"]),
        "core_lib": target(f"{root}/core", ["main.cpp"], ["main.h"], ("types_lib",) + tuple(core_links),
                           ("types_lib",) + tuple(core_public_links)),
        "os_lib": target(f"{root}/platform/os", ["api.cpp"], ["api.h"], ["types_lib"], ["types_lib"]),
        "gtk_lib": target(f"{root}/platform/gtk", ["window.cpp"], ["window.h"], ["os_lib"], ["os_lib"]),
    }
    path = root / "layers.json"
    path.write_text(json.dumps(layers))
    return path


class IncludeRulesTest(unittest.TestCase):
    def test_a_tree_within_its_layers_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            make_tree(Path(folder))
            result = run_checker(Path(folder))
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_planted_crossing_is_named_with_its_file_and_line(self):
        for crossing in CROSSINGS:
            with self.subTest(crossing=crossing), tempfile.TemporaryDirectory() as folder:
                name, line = make_tree(Path(folder), crossing)
                result = run_checker(Path(folder))
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{name}:{line}: ", result.stdout)
                self.assertIn(crossing[2], result.stdout)

    def test_a_file_no_row_holds_for_is_a_finding(self):
        with tempfile.TemporaryDirectory() as folder:
            make_tree(Path(folder))
            (Path(folder) / "stray").mkdir()
            (Path(folder) / "stray" / "x.cpp").write_text("")
            result = run_checker(Path(folder))
            self.assertIn("stray/x.cpp:1: no row", result.stdout)


class PublicHeadersTest(unittest.TestCase):
    def test_a_tree_that_links_what_it_includes_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            make_tree(root)
            result = run_checker(root, write_layers(root))
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_private_header_of_another_library_is_a_finding(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            name, line = make_tree(root, ("platform/gtk/window.cpp", '#include "platform/os/private.h"', ""))
            (root / "platform/os/private.cpp").write_text("")
            result = run_checker(root, write_layers(root))
            self.assertIn(f"{name}:{line}: includes platform/os/private.h, which is not a public header of os_lib",
                          result.stdout)

    def test_an_include_of_a_library_not_linked_is_a_finding(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            make_tree(root)
            result = run_checker(root, write_layers(root, core_links=(), core_public_links=()))
            self.assertIn("core/main.cpp:3: includes platform/os/api.h of os_lib, which core_lib does not link at all",
                          result.stdout)

    def test_a_public_header_needs_a_public_link(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            name, line = make_tree(root, ("core/main.h", '#include "platform/os/api.h"', ""))
            result = run_checker(root, write_layers(root))
            self.assertIn(f"{name}:{line}: includes platform/os/api.h of os_lib, which core_lib does not link publicly",
                          result.stdout)
            fixed = run_checker(root, write_layers(root, core_public_links=("os_lib",)))
            self.assertEqual(fixed.returncode, 0, fixed.stdout)


if __name__ == "__main__":
    unittest.main()
