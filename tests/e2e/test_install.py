"""`cmake --install` of the build: each program in bin/, runnable from there,
its manual page in share/man/man1/, and the licence and the changelog in
share/doc/sorting-demos/ as Debian keeps them."""

import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import BIN_DIR, DECLARED, VALUES_ROW, program, values_of

SOURCE_DIR = Path(__file__).resolve().parents[2]
EXIT_STATUSES = ("0", "2", "100", "101", "106", "202", "203", "255")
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
        for name, declared in DECLARED.items():
            prompt = declared["prompt"]
            values_range = range(declared["values"][0], declared["values"][1] + 1)
            largest_first = declared["order"] == "descending"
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

    def test_the_programs_installed_watch_nothing(self):
        # What installs is the program that ships, in every configuration,
        # the test build's too: its symbols name the console's run but no
        # step of a watched sort, which only the watched twins make.
        for name in DECLARED:
            with self.subTest(program=name):
                program(name)
                symbols = (self.prefix / "bin" / name).read_bytes()
                self.assertIn(b"_ZN7console9begin_run", symbols)
                self.assertNotIn(b"_ZN7console10watch_step", symbols)
                # Nor checks its invariant.
                self.assertNotIn(b"_ZN7console15check_invariant", symbols)
                self.assertNotIn(b"the invariant does not hold", symbols)

    def test_copyright_is_the_licence_in_debian_format(self):
        copyright = (self.prefix / "share" / "doc" / "sorting-demos" / "copyright").read_text("utf-8")
        header, files = copyright.split("\n\n", 1)
        self.assertEqual(header.split("\n")[0],
                         "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        self.assertIn("\nUpstream-Name: sorting-demos", header)
        lines = files.rstrip("\n").split("\n")
        self.assertEqual(lines[:3], ["Files: *", "Copyright: 2026 The sorting-demos developers", "License: Expat"])
        # The licence's body: LICENSE from its permission text on, each line
        # indented by one blank, an empty line as " .".
        licence = (SOURCE_DIR / "LICENSE").read_text("utf-8")
        body = licence[licence.index("Permission"):].rstrip("\n").split("\n")
        self.assertEqual(lines[3:], [" " + (line or ".") for line in body])

    def test_changelog_in_debian_format_compressed_without_name_or_time(self):
        packed = (self.prefix / "share" / "doc" / "sorting-demos" / "changelog.gz").read_bytes()
        flags, mtime = packed[3], packed[4:8]
        self.assertEqual(flags & 0x08, 0)  # no file name stored
        self.assertEqual(mtime, bytes(4))
        self.assertEqual(packed[8], 2)  # compressed with -9
        entry = gzip.decompress(packed).decode("utf-8").split("\n")
        # The latest entry is for the version that the build makes.
        version = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.+)$",
                            (BIN_DIR / "CMakeCache.txt").read_text(), re.M)[1]
        self.assertRegex(entry[0], rf"^sorting-demos \({re.escape(version)}\) \w+; urgency=(low|medium|high)$")
        self.assertRegex(entry[2], r"^  \* ")
        trailer = next(line for line in entry if line.startswith(" -- "))
        self.assertRegex(trailer, r"^ -- [^<]+ <[^>]+>  \w{3}, \d\d \w{3} \d{4} \d\d:\d\d:\d\d [+-]\d{4}$")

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
