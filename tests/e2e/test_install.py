"""`cmake --install` of the build: each program in bin/, runnable from there,
and its manual page in share/man/man1/."""

import gzip
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import BIN_DIR, VALUES_ROW, program, values_of
from test_heapsort import PROMPT as HEAPSORT_PROMPT
from test_listsort import PROMPT as LISTSORT_PROMPT
from test_quicksort import PROMPT as QUICKSORT_PROMPT
from test_shellsort import PROMPT as SHELLSORT_PROMPT

# Each program: its prompt, the range of its values and whether it sorts
# them largest first.
PROGRAMS = {
    "shellsort": (SHELLSORT_PROMPT, range(0, 100), False),
    "quicksort": (QUICKSORT_PROMPT, range(0, 100), False),
    "heapsort": (HEAPSORT_PROMPT, range(0, 100), True),
    "listsort": (LISTSORT_PROMPT, range(10, 100), False),
}
EXIT_STATUSES = ("0", "100", "101", "106", "202", "203", "255")
CMAKE = os.environ.get("SORTDEMO_CMAKE", "cmake")


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = Path(tempfile.mkdtemp(prefix="sortdemo-install-"))
        subprocess.run(
            [CMAKE, "--install", str(BIN_DIR), "--prefix", str(cls.prefix)],
            check=True, stdout=subprocess.DEVNULL, timeout=120,
        )

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def test_each_program_and_its_manual_page(self):
        for name, (prompt, values_range, largest_first) in PROGRAMS.items():
            with self.subTest(program=name):
                program(name)  # skips a program that is not built
                installed = self.prefix / "bin" / name
                run = subprocess.run([installed], input=b"3\n\n", stdout=subprocess.PIPE, timeout=30)
                self.assertEqual(run.returncode, 0)
                # The dialogue: the prompt and the count, three values drawn
                # in the range, and later a row that starts with them sorted.
                rows = run.stdout.decode("utf-8").split("\n")
                self.assertEqual(rows[0], prompt + "3")
                drawn = values_of(next(row for row in rows if VALUES_ROW.fullmatch(row)))
                self.assertEqual(len(drawn), 3)
                self.assertTrue(all(v in values_range for v in drawn), drawn)
                in_order = sorted(drawn, reverse=largest_first)
                self.assertIn(in_order, [values_of(row[:24]) for row in rows[2:] if VALUES_ROW.fullmatch(row[:24])])

                page = self.prefix / "share" / "man" / "man1" / f"{name}.1.gz"
                source = gzip.decompress(page.read_bytes()).decode("utf-8")
                self.assertIn(f".TH {name.upper()} 1 ", source)
                text = self.render(page)
                self.assertIn(name, text.split("\n", 1)[0].lower())
                statuses = text.split("EXIT STATUS", 1)[1].split("\n\n")
                listed = [p.split()[0] for p in statuses if p.strip() and p.split()[0].isdigit()]
                self.assertEqual(tuple(listed), EXIT_STATUSES)

    def render(self, page):
        """The page as man shows it; groff's warnings fail the test."""
        if shutil.which("groff") is None:
            self.skipTest("groff is not installed")
        source = gzip.decompress(page.read_bytes())
        rendered = subprocess.run(
            ["groff", "-k", "-man", "-Tutf8", "-ww", "-P", "-cbou"], input=source,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True, timeout=30,
        )
        self.assertEqual(rendered.stderr.decode(), "")
        return rendered.stdout.decode("utf-8")


if __name__ == "__main__":
    unittest.main()
