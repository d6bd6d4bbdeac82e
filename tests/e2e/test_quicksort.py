"""quicksort as a user runs it: in a pipe and in a real terminal."""

import re
import unittest

from harness import (
    PROMPTS,
    RUNTIME_ERROR, VALUES_ROW, finished_dialogue, mask_digits, run_piped, values_of,
)

PROMPT = PROMPTS["quicksort"]
UNSORTED = " " * 30 + "Несортированный массив"
SORTED = " " * 31 + "Отсортированный массив"
# Latin C and M in the labels; the С of "Сортированный" is Cyrillic.
REPORT1 = "Несортированный массив - C=  "
REPORT2 = "\u0421ортированный массив -   C=  "
FIGURES = r"(\d+)  M=   (\d+)$"



class Pipe(unittest.TestCase):
    def test_count_of_13_gives_the_whole_dialogue(self):
        status, out = run_piped("quicksort", b"13\n\n")
        self.assertEqual(status, 0)
        rows = out.decode("utf-8").split("\n")
        self.assertEqual(rows[:3], [PROMPT + "13", "", UNSORTED])
        unsorted = values_of(rows[3]) + values_of(rows[4])
        self.assertEqual(len(unsorted), 13)
        self.assertTrue(all(0 <= v <= 99 for v in unsorted))
        self.assertEqual(rows[5], SORTED)
        self.assertEqual(sorted(unsorted), values_of(rows[6]) + values_of(rows[7][:24]))
        self.assertRegex(rows[7][24:], "^" + REPORT1 + FIGURES)
        self.assertRegex(rows[8], "^" + REPORT2 + FIGURES)
        self.assertEqual(rows[9:], [""])  # the final Enter's echo, then nothing
        self.assertNotIn(b"\x1b", out)
        self.assertNotIn(b"\r", out)

    def test_count_of_500_fills_whole_rows(self):
        status, out = run_piped("quicksort", b"500\n\n")
        self.assertEqual(status, 0)
        rows = out.decode("utf-8").split("\n")
        self.assertTrue(all(VALUES_ROW.fullmatch(r) for r in rows[3:53] + rows[55:105]))
        unsorted = [v for r in rows[3:53] for v in values_of(r)]
        self.assertEqual([v for r in rows[55:105] for v in values_of(r)], sorted(unsorted))
        self.assertEqual(rows[53:55], ["", SORTED])
        self.assertRegex(rows[105], "^" + REPORT1 + FIGURES)
        self.assertRegex(rows[106], "^" + REPORT2 + FIGURES)
        self.assertEqual(rows[107:], [""])

    def test_one_value_gives_2_and_2_twice(self):
        status, out = run_piped("quicksort", b"65537\n")
        self.assertEqual(status, 0)
        rows = out.decode("utf-8").split("\n")
        self.assertRegex(rows[5], r"^ {6}[ \d]\d" + REPORT1 + "2  M=   2$")
        # End of input at the final wait ends the run normally, with no more output.
        self.assertEqual(rows[6:], [REPORT2 + "2  M=   2"])

class Terminal(unittest.TestCase):
    def dialogue_rows(self, width):
        rows, status, restored = finished_dialogue(
            "quicksort", ["7", "Enter"], lambda rows: re.match(REPORT2 + FIGURES, rows[7]), width)
        self.assertEqual(status, 0)
        self.assertTrue(restored)
        return rows

    def test_80_and_120_columns_show_the_same_rows(self):
        rows80 = self.dialogue_rows(80)
        rows120 = self.dialogue_rows(120)
        self.assertEqual([mask_digits(r) for r in rows80], [mask_digits(r) for r in rows120])
        self.assertEqual(rows80[:3], [PROMPT + "7", "", UNSORTED])
        self.assertEqual(len(values_of(rows80[3])), 7)
        self.assertEqual(rows80[4], SORTED)
        # The first label starts in column 57 and wraps.
        self.assertEqual(rows80[5][56:], "Несортированный массив -")
        self.assertRegex(rows80[6], "^ C=  " + FIGURES)

if __name__ == "__main__":
    unittest.main()
