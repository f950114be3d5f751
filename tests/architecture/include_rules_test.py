#!/usr/bin/env python3
"""The include rule catches what it is for: each planted crossing in a small
tree of its own is named with its file and line, and the tree without them
passes."""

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
    "core/main.cpp": '#include "core/main.h"\n#include "platform/types.h"\n#include "platform/os/api.h"\n#include <string>\n',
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


def run_checker(root):
    return subprocess.run([sys.executable, str(CHECKER), "--source", str(root)], capture_output=True, text=True)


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


if __name__ == "__main__":
    unittest.main()
