"""What the four programs share: the command line, the count that is no
number, and Ctrl-C at the prompt, in one table over the programs."""

import subprocess
import unittest

from harness import ON_WINDOWS, PROGRAMS, PROMPTS, RUNTIME_ERROR, interrupted_at_prompt, program, run_piped



class CommandLine(unittest.TestCase):
    def run_with(self, name, *arguments):
        completed = subprocess.run([program(name), *arguments], stdin=subprocess.DEVNULL,
                                   capture_output=True, timeout=30)
        return completed.returncode, completed.stdout.decode(), completed.stderr.decode()

    def test_help_and_version_answer_and_start_no_dialogue(self):
        helps = ["--help", "/?"] if ON_WINDOWS else ["--help"]
        for name in PROGRAMS:
            for asked in helps:
                with self.subTest(program=name, asked=asked):
                    status, out, err = self.run_with(name, asked)
                    self.assertEqual((status, err), (0, ""))
                    self.assertTrue(out.startswith(f"Usage: {name} ["), out)
                    self.assertIn("--version", out)
                    manual = f"{name}.txt" if ON_WINDOWS else f"man {name}"
                    self.assertIn(manual, out)
                    self.assertNotIn(PROMPTS[name].strip(), out)
            with self.subTest(program=name, asked="--version"):
                status, out, err = self.run_with(name, "--version")
                self.assertEqual((status, err), (0, ""))
                self.assertRegex(out, rf"^{name} \(sorting-demos\) \d+\.\d+\.\d+\r?\n$")

    def test_any_other_argument_is_refused_by_name_with_status_2(self):
        for name in PROGRAMS:
            for argument in ("-h", "--helps", "300", "", "/?" if not ON_WINDOWS else "-?"):
                with self.subTest(program=name, argument=argument):
                    status, out, err = self.run_with(name, argument)
                    self.assertEqual((status, out), (2, ""))
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertIn(f"'{argument}'", err)
                    self.assertTrue(err.startswith(f"{name}: "), err)

    @unittest.skipIf(ON_WINDOWS, "a POSIX device")
    def test_help_that_cannot_be_written_ends_with_101(self):
        with open("/dev/full", "wb") as full:
            completed = subprocess.run([program("shellsort"), "--help"], stdout=full, timeout=30)
        self.assertEqual(completed.returncode, 101)


class CountThatIsNoNumber(unittest.TestCase):
    # Standard input, and the rows before the message: a word is echoed on the
    # prompt's row; empty and blank lines are waited past, each on a row.
    CASES = [
        (b"seven\n\n", ["{prompt}seven"]),
        (b"", ["{prompt}"]),
        (b"\n\n  \n", ["{prompt}", "", "  "]),
        (b"$ 7\n", ["{prompt}$ 7"]),
        (b"2147483648\n", ["{prompt}2147483648"]),
    ]

    def test_is_error_106_on_a_row_of_its_own(self):
        for name in PROGRAMS:
            for stdin, before in self.CASES:
                with self.subTest(program=name, stdin=stdin):
                    status, out = run_piped(name, stdin)
                    self.assertEqual(status, 106)
                    rows = out.decode("utf-8").split("\n")
                    expected = [row.format(prompt=PROMPTS[name]) for row in before]
                    self.assertEqual(rows[:len(before)], expected)
                    self.assertRegex(rows[len(before)], "^" + RUNTIME_ERROR.pattern + "$")
                    self.assertEqual(RUNTIME_ERROR.findall(rows[len(before)]), ["106"])
                    self.assertEqual(rows[len(before) + 1:], [""])


class CtrlCAtThePrompt(unittest.TestCase):
    def test_shows_caret_c_ends_with_255_and_restores_the_terminal(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                status, first_row, restored = interrupted_at_prompt(name, "4")
                self.assertEqual(status, 255)
                self.assertEqual(first_row, PROMPTS[name] + "4^C")
                self.assertTrue(restored)


if __name__ == "__main__":
    unittest.main()
