"""The layer check on a small tree: a table, and files that break it in each way."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-layers.py")

TABLE = """# Architecture

## Layers

| Folder | What lives here |
| --- | --- |
| `engine/core` | objects |
| `client/base` | the log |
| `client/net` | sockets |
| `client/ui` | views |
| `client/ui/widgets` | buttons |

## Modules

| `client/ignored` | a table of another section |
"""


class CheckLayersTest(unittest.TestCase):
    FOLDERS = ["engine/core", "client/base", "client/net", "client/ui", "client/ui/widgets"]

    def run_check(self, files, gone=()):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs"))
            for folder in self.FOLDERS:
                if folder not in gone:
                    os.makedirs(os.path.join(root, folder))
            with open(os.path.join(root, "docs", "architecture.md"), "w") as doc:
                doc.write(TABLE)
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            result = subprocess.run([sys.executable, SCRIPT, "--root", root],
                                    capture_output=True, text=True)
            return result.returncode, result.stdout.splitlines()

    def test_includes_down_the_order_pass(self):
        code, lines = self.run_check({
            "client/ui/widgets/Button.h": '#pragma once\n#include "client/ui/View.h"\n',
            "client/ui/View.h": '#include "client/base/Log.h"\n#include "engine/core/Node.h"\n',
            "client/base/Log.cpp": '#include "Log.h"\n#include <vector>\n',
            "client/base/Log.h": "",
            "engine/core/Node.h": "",
            "app/main.cpp": '#include "client/ui/widgets/Button.h"\n',
        })
        self.assertEqual(code, 0, lines)

    def test_each_violation_is_named_with_its_file_and_line(self):
        cases = [
            ("an upward include",
             {"client/base/Log.h": '#pragma once\n#include "client/net/Socket.h"\n'},
             'client/base/Log.h:2: includes "client/net/Socket.h" (client/net is above client/base)'),
            ("an upward include relative to the file",
             {"client/base/Log.cpp": '#include "../net/Socket.h"\n', "client/net/Socket.h": ""},
             'client/base/Log.cpp:1: includes "client/net/Socket.h" (client/net is above client/base)'),
            ("a subfolder is a folder of its own",
             {"client/ui/View.cpp": '\n\n  #  include "client/ui/widgets/Button.h"\n'},
             'client/ui/View.cpp:3: includes "client/ui/widgets/Button.h" '
             "(client/ui/widgets is above client/ui)"),
            ("a mutual include",
             {"client/base/Log.cpp": '#include "client/net/Socket.h"\n',
              "client/net/Socket.h": '#include "client/base/Log.h"\n'},
             "client/base and client/net include each other: "
             "client/base/Log.cpp:1 and client/net/Socket.h:1"),
            ("engine into client",
             {"engine/core/Node.h": '// the view\n#include "client/ui/View.h"\n'},
             'engine/core/Node.h:2: includes "client/ui/View.h" (engine/ never includes client/)'),
            ("a folder missing from the table",
             {"client/extra/Thing.h": ""},
             "client/extra/Thing.h: its folder is not in the tables of"),
            ("an include of a folder missing from the table",
             {"client/net/Socket.cpp": '#include "client/ignored/Thing.h"\n'},
             'client/net/Socket.cpp:1: includes "client/ignored/Thing.h", '
             "whose folder is not in the tables"),
            ("a layer into the host",
             {"client/ui/View.cpp": '#include "app/Options.h"\n'},
             'client/ui/View.cpp:1: includes "app/Options.h" (app/ is above every layer)'),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                code, lines = self.run_check(files)
                self.assertEqual(code, 1, lines)
                self.assertTrue(any(line.startswith(expected) for line in lines), lines)

    def test_a_row_whose_folder_has_gone_is_named(self):
        code, lines = self.run_check({"client/base/Log.h": ""}, gone=("client/net",))
        self.assertEqual(code, 1, lines)
        self.assertIn("docs/architecture.md: `client/net` is in the tables but is no folder", lines)


if __name__ == "__main__":
    unittest.main()
