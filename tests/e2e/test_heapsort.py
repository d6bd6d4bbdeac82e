"""heapsort as a user runs it: in a pipe and in a real terminal."""

import re
import unittest

from harness import (
    PROMPTS,
    RUNTIME_ERROR, VALUES_ROW, finished_dialogue, mask_digits, run_piped, values_of,
)

PROMPT = PROMPTS["heapsort"]
UNSORTED = " " * 35 + "Несортированный массив"
SORTED = " " * 35 + "Отсортированный массив"
# Latin C and M.
COUNTER_LINE = r"C=  (\d+); M=  (\d+)$"


def c_figure(n):
    """One per parent sifted and one per pass: it depends on the count alone."""
    return 1 if n == 1 else sum(k // 2 + 1 for k in range(2, n + 1))


def heap_sort_figures(values):
    """The sort and its figures worked out plainly: each pass builds a min-heap
    of the front anew and swaps its top behind it. C counts the parents sifted
    and the passes, M the steps of every sift as well. Gives (sorted, C, M)."""
    a = [None] + list(values)
    c = m = 0
    for k in range(len(values), 0, -1):
        for s in range(k // 2, 0, -1):
            i, x = s, a[s]
            while 2 * i <= k:
                m += 1
                j = 2 * i
                if j < k and a[j + 1] < a[j]:
                    j += 1
                if x <= a[j]:
                    break
                a[i], i = a[j], j
            a[i] = x
            c, m = c + 1, m + 1
        a[1], a[k] = a[k], a[1]
        c, m = c + 1, m + 1
        if k == 2:
            break
    return a[1:], c, m



class Pipe(unittest.TestCase):
    def test_count_of_13_gives_the_whole_dialogue(self):
        status, out = run_piped("heapsort", b"13\n\n")
        self.assertEqual(status, 0)
        rows = out.decode("utf-8").split("\n")
        self.assertEqual(rows[:4], [PROMPT + "13", "", UNSORTED, ""])
        unsorted = values_of(rows[4]) + values_of(rows[5])
        self.assertEqual(len(unsorted), 13)
        self.assertTrue(all(0 <= v <= 99 for v in unsorted))
        first = re.fullmatch(COUNTER_LINE, rows[6])
        in_order, c, m = heap_sort_figures(unsorted)
        self.assertEqual((int(first[1]), int(first[2])), (c, m))
        self.assertEqual(c, c_figure(13))
        self.assertEqual(rows[7:10], ["", SORTED, ""])
        self.assertEqual(sorted(unsorted, reverse=True), values_of(rows[10]) + values_of(rows[11][:24]))
        second = re.fullmatch(COUNTER_LINE, rows[11][24:])
        self.assertEqual((int(second[1]), int(second[2])), heap_sort_figures(in_order)[1:])
        self.assertEqual(rows[12:], ["", ""])  # the final Enter's echo, then nothing
        self.assertNotIn(b"\x1b", out)
        self.assertNotIn(b"\r", out)

    def test_count_of_500_fills_whole_rows(self):
        status, out = run_piped("heapsort", b"500\n\n")
        self.assertEqual(status, 0)
        rows = out.decode("utf-8").split("\n")
        self.assertTrue(all(VALUES_ROW.fullmatch(r) for r in rows[4:54] + rows[59:109]))
        unsorted = [v for r in rows[4:54] for v in values_of(r)]
        self.assertEqual([v for r in rows[59:109] for v in values_of(r)],
                         sorted(unsorted, reverse=True))
        self.assertEqual(rows[54], "")
        in_order, c, m = heap_sort_figures(unsorted)
        self.assertEqual(in_order, sorted(unsorted, reverse=True))
        self.assertEqual(rows[55], f"C=  {c}; M=  {m}")
        self.assertEqual(c, c_figure(500))
        self.assertEqual(rows[56:59], ["", SORTED, ""])
        _, c, m = heap_sort_figures(in_order)
        self.assertEqual(rows[109], f"C=  {c}; M=  {m}")
        self.assertEqual(rows[110:], ["", ""])

class Terminal(unittest.TestCase):
    def dialogue_rows(self, width):
        rows, status, restored = finished_dialogue(
            "heapsort", ["11", "Enter"], lambda rows: re.search(COUNTER_LINE, rows[11]), width)
        self.assertEqual(status, 0)
        self.assertTrue(restored)
        return rows

    def test_80_and_120_columns_show_the_same_rows(self):
        rows80 = self.dialogue_rows(80)
        rows120 = self.dialogue_rows(120)
        self.assertEqual([mask_digits(r) for r in rows80], [mask_digits(r) for r in rows120])
        self.assertEqual(rows80[:4], [PROMPT + "11", "", UNSORTED, ""])
        self.assertEqual(len(values_of(rows80[4]) + values_of(rows80[5])), 11)
        # The first counter line stands under the values, the second follows the last one.
        self.assertEqual(re.fullmatch(COUNTER_LINE, rows80[6])[1], "40")
        self.assertEqual(rows80[7:10], ["", SORTED, ""])
        self.assertTrue(VALUES_ROW.fullmatch(rows80[10]))
        self.assertEqual(re.fullmatch(r" {6}[ \d]\d" + COUNTER_LINE, rows80[11])[1], "40")

if __name__ == "__main__":
    unittest.main()
