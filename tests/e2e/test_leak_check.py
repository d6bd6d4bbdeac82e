"""The leak check in whole runs: under AddressSanitizer every program ends
with LeakSanitizer's check, although it leaves with _Exit, which skips the
check that would run at exit. A library preloaded into the program leaks
4,242 bytes, which the check must report, failing the run, whichever way the
program ends. Runs without the library, which the other modules make under
the same build, show that a normal run reports nothing.
"""

import os
import subprocess
import unittest

from harness import PROGRAMS, UNDER_SANITIZER, program

LEAKY_LIBRARY = os.environ.get("SORTDEMO_LEAK_LIBRARY", "")

# The ways out: standard input and the status it ends with.
ENDINGS = [
    ("the final Enter", b"3\n\n", 0),
    ("error 106", b"x\n", 106),
    ("Ctrl-C at the final wait", b"3\n\x03", 255),
]


@unittest.skipUnless(UNDER_SANITIZER, "only a build with AddressSanitizer checks for leaks")
class LeakCheck(unittest.TestCase):
    def run_with(self, name, stdin, preload):
        env = dict(os.environ)
        # The preloaded library comes before the sanitizer's run-time.
        env["ASAN_OPTIONS"] = "detect_leaks=1:verify_asan_link_order=0"
        if preload:
            env["LD_PRELOAD"] = LEAKY_LIBRARY
        return subprocess.run([program(name)], input=stdin, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, env=env, timeout=60)

    def test_a_leak_is_reported_and_fails_the_run(self):
        self.assertTrue(os.path.exists(LEAKY_LIBRARY), LEAKY_LIBRARY)
        for name in PROGRAMS:
            for label, stdin, status in ENDINGS:
                with self.subTest(program=name, ending=label):
                    leaky = self.run_with(name, stdin, preload=True)
                    report = leaky.stderr.decode(errors="replace")
                    self.assertIn("ERROR: LeakSanitizer: detected memory leaks", report)
                    self.assertIn("4242 byte(s) leaked in 1 allocation(s)", report)
                    self.assertNotIn(leaky.returncode, (0, status))

    def test_the_same_runs_without_the_leak_report_nothing(self):
        for name in PROGRAMS:
            for label, stdin, status in ENDINGS:
                with self.subTest(program=name, ending=label):
                    clean = self.run_with(name, stdin, preload=False)
                    self.assertEqual(clean.returncode, status, clean.stderr)
                    self.assertNotIn(b"LeakSanitizer", clean.stderr)


if __name__ == "__main__":
    unittest.main()
