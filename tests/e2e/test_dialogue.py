"""What the four programs share: the count that is no number, and Ctrl-C at
the prompt, in one table over the programs."""

import unittest

from harness import PROMPTS, RUNTIME_ERROR, interrupted_at_prompt, run_piped

PROGRAMS = tuple(PROMPTS)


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
