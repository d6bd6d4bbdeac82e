"""shellsort as a user runs it: in a pipe and in a real terminal."""

import unittest

from harness import (
    PROMPTS,
    Pane, RUNTIME_ERROR, VALUES_ROW, finished_dialogue, mask_digits, run_piped, signal, values_of,
)

PROMPT = PROMPTS["shellsort"]
UNSORTED = " " * 35 + "Несортированный массив"
SORTED = " " * 35 + "Отсортированный массив"
# Cyrillic С and М in the reports.
REPORT1 = " Несортированный массив - \u0421= "
REPORT2 = " Отсортированный массив - \u0421= "



class Pipe(unittest.TestCase):
    def test_count_of_13_gives_the_whole_dialogue(self):
        status, out = run_piped("shellsort", b"13\n\n")
        self.assertEqual(status, 0)
        rows = out.decode("utf-8").split("\n")
        self.assertEqual(rows[:4], [PROMPT + "13", "", UNSORTED, ""])
        unsorted = values_of(rows[4]) + values_of(rows[5])
        self.assertEqual(len(unsorted), 13)
        self.assertTrue(all(0 <= v <= 99 for v in unsorted))
        self.assertEqual(rows[6:9], ["", SORTED, ""])
        self.assertRegex(rows[10], r"^ {6}[ \d]\d {6}[ \d]\d {6}[ \d]\d" + REPORT1 + r"\d+;      М=  \d+$")
        self.assertEqual(sorted(unsorted), values_of(rows[9]) + values_of(rows[10][:24]))
        # Sorted input of n values: no move, and C = 10n - 46.
        self.assertEqual(rows[11], REPORT2 + "84;      М = 0")
        self.assertEqual(rows[12:], ["", ""])  # the final Enter's echo, then nothing
        self.assertNotIn(b"\x1b", out)
        self.assertNotIn(b"\r", out)

    def test_each_run_draws_new_values(self):
        runs = {run_piped("shellsort", b"100\n\n")[1] for _ in range(3)}
        self.assertGreater(len(runs), 1)

    def test_the_wait_at_the_end_ends_normally_at_end_of_input(self):
        status, out = run_piped("shellsort", b"2")
        self.assertEqual(status, 0)
        self.assertTrue(out.decode("utf-8").endswith(REPORT2 + "2;      М = 0\n"))


class Terminal(unittest.TestCase):
    def dialogue_rows(self, width):
        # Backspace edits the count to 15.
        keys = ["1", "2", "BSpace", "5", "Enter"]
        rows, status, restored = finished_dialogue(
            "shellsort", keys, lambda rows: any("М = " in row for row in rows), width)
        self.assertEqual(status, 0)
        self.assertTrue(restored)
        return rows

    def test_80_and_120_columns_show_the_same_rows(self):
        rows80 = self.dialogue_rows(80)
        rows120 = self.dialogue_rows(120)
        # The values are random; the rows must agree in everything else.
        self.assertEqual([mask_digits(r) for r in rows80], [mask_digits(r) for r in rows120])
        self.assertEqual(rows80[0], PROMPT.rstrip() + "   15")
        values = values_of(rows80[4]) + values_of(rows80[5])
        self.assertEqual(len(values), 15)
        self.assertTrue(VALUES_ROW.match(rows80[9]))
        # Five sorted values and the first report do not fit one row: the report wraps.
        self.assertEqual(len(rows80[10]), 80)
        self.assertRegex(rows80[10] + rows80[11], REPORT1 + r"\d+;      М=  \d+$")
        self.assertEqual(rows80[12], REPORT2 + "104;      М = 0")

    def test_terminal_is_restored_after_error_106_and_sigterm(self):
        with Pane("shellsort") as pane:
            pane.wait_for_text("вмассиве:")
            pane.send("x", "Enter")
            self.assertEqual(pane.status(), 106)
            self.assertRegex(pane.rows()[1], RUNTIME_ERROR)
            self.assertTrue(pane.terminal_restored())
        with Pane("shellsort") as pane:
            pane.wait_for_text("вмассиве:")
            pane.kill(signal.SIGTERM)
            self.assertEqual(pane.status(), 128 + signal.SIGTERM)
            self.assertTrue(pane.terminal_restored())

    def test_ctrl_z_gives_the_terminal_back_until_the_program_resumes(self):
        with Pane("shellsort") as pane:
            pane.wait_for_text("вмассиве:")
            pane.send("7")
            pane.wait_until(lambda: pane.process_state() == "S")
            running = pane.stty()
            self.assertNotEqual(running, pane.settings_before())  # no echo while it runs
            pane.send("C-z")
            pane.wait_until(lambda: pane.process_state() == "T")
            self.assertEqual(pane.stty(), pane.settings_before())
            pane.resume()
            pane.wait_until(lambda: pane.process_state() == "S" and pane.stty() == running)
            self.assertEqual(pane.stty(), running)
            pane.send("Enter")
            pane.wait_for_text("М = ")
            pane.send("Enter")
            self.assertEqual(pane.status(), 0)
            self.assertTrue(pane.terminal_restored())


if __name__ == "__main__":
    unittest.main()
