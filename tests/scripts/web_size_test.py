#!/usr/bin/env python3
"""scripts/web-size on a small site of its own: the README's table between its markers is what the server would
send (the build's packed copies, else the file as it stands), the rest of the README is left alone, a second run
changes nothing, and a README without the markers is refused and kept. Usage: web_size_test.py PATH_TO_WEB_SIZE"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

WEB_SIZE = sys.argv.pop(1) if len(sys.argv) > 1 else "scripts/web-size"

BEFORE = "# Page\n\nThe first download:\n\n<!-- web-size-table -->\n| stale | 1 | 2 | 3 |\n<!-- /web-size-table -->\n\nAfter.\n"
TABLE = """<!-- web-size-table -->
| part | raw | gzip | brotli |
|---|---:|---:|---:|
| wasm (`hueward.wasm`) | 1 000 | 300 | 250 |
| js (`hueward.js`) | 400 | 100 | 90 |
| data | 0 | 0 | 0 |
| page (`icon.png`, `index.html`) | 1 250 | 1 250 | 1 250 |
| **total** | **2 650** | **1 650** | **1 590** |
<!-- /web-size-table -->"""


class WebSizeTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.folder.name)
        self.site = root / "site"
        self.site.mkdir()
        for name, size in {"hueward.wasm": 1000, "hueward.wasm.gz": 300, "hueward.wasm.br": 250, "hueward.js": 400,
                           "hueward.js.gz": 100, "hueward.js.br": 90, "index.html": 50, "icon.png": 1200}.items():
            (self.site / name).write_bytes(b"x" * size)
        self.readme = root / "README.md"

    def tearDown(self):
        self.folder.cleanup()

    def run_web_size(self):
        return subprocess.run([WEB_SIZE, str(self.site), "--readme", str(self.readme)], capture_output=True, text=True)

    def test_writes_the_table_between_its_markers_and_nothing_else(self):
        self.readme.write_text(BEFORE)
        first = self.run_web_size()
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertEqual(self.readme.read_text(), BEFORE.replace(
            "<!-- web-size-table -->\n| stale | 1 | 2 | 3 |\n<!-- /web-size-table -->", TABLE))
        self.assertIn("brought up to date", first.stdout)
        second = self.run_web_size()
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertNotIn("brought up to date", second.stdout)

    def test_a_readme_without_its_markers_is_refused_and_kept(self):
        for text in ("# Page\n\nNo table here.\n", BEFORE + BEFORE):
            self.readme.write_text(text)
            refused = self.run_web_size()
            self.assertEqual(refused.returncode, 2)
            self.assertIn(str(self.readme), refused.stderr)
            self.assertIn("<!-- web-size-table -->", refused.stderr)
            self.assertEqual(self.readme.read_text(), text)


if __name__ == "__main__":
    unittest.main()
