"""The array programs as a user runs them, every one that the build
declares: each run's whole transcript, in a pipe and in a real terminal,
held against the dialogue that the program declares, filled with the
values and figures that the run showed; then the figures held against
those that the program's method makes (figures.py in the program's
folder)."""

import importlib.util
import re
import unittest
from pathlib import Path

from harness import ARRAY_PROGRAMS, DECLARED, PROMPTS, Pane, RUNTIME_ERROR, dialogue, finished_dialogue, run_piped, signal

SOURCE_DIR = Path(__file__).resolve().parents[2]
MARKS = re.compile(r"\{(unsorted|sorted|c1|m1|c2|m2)\}")


def fields(values):
    return "".join(f"{v:8d}" for v in values)


def figures_rule(name):
    """check(test, values, figures) of the program's folder: the figures
    [C1, M1, C2, M2] of a run on `values` held to the method's."""
    path = SOURCE_DIR / DECLARED[name]["folder"] / "figures.py"
    found = importlib.util.spec_from_file_location(f"{name}_figures", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.check


def in_order(name, values):
    return sorted(values, reverse=DECLARED[name]["order"] == "descending")


def wrapped(text):
    """`text` as the console writes it: a line end after every 80th column."""
    rows = []
    for line in text.split("\n"):
        rows += [line[i:i + 80] for i in range(0, len(line), 80)] or [""]
        if len(line) % 80 == 0 and line:
            rows.append("")
    return "\n".join(rows)


def unwrapped(text):
    """The inverse: every full row continues on the next one."""
    rows = text.split("\n")
    return "".join(row + ("" if len(row) == 80 else "\n") for row in rows[:-1]) + rows[-1]


def expected_transcript(name, typed, text):
    """The declared dialogue of `name` with the numbers that `text` (its
    unwrapped transcript) shows, taken in the order of the dialogue's marks,
    and those numbers: (transcript, before, after, figures)."""
    numbers = [int(n) for n in re.findall(r"\d+", text[len(PROMPTS[name] + typed):])]
    n = (len(numbers) - 4) // 2
    filled = {}
    for mark in MARKS.findall(DECLARED[name]["dialogue"]):
        taken = n if mark in ("unsorted", "sorted") else 1
        filled[mark], numbers = numbers[:taken], numbers[taken:]
    before, after = filled.pop("unsorted"), filled.pop("sorted")
    figures = [filled[mark][0] for mark in ("c1", "m1", "c2", "m2")]
    transcript = dialogue(name, typed=typed + "\n", unsorted=fields(before), sorted=fields(after),
                          wait="\n", **{mark: str(filled[mark][0]) for mark in filled})
    return wrapped(transcript), before, after, figures


class Pipe(unittest.TestCase):
    # Typed count, and the count in use: its low 16 bits, at most the most
    # values that a count gives.
    @staticmethod
    def counts(name):
        most = DECLARED[name]["most"]
        return [("13", 13), (str(most), most), ("65537", 1)]

    def test_each_run_shows_its_dialogue_and_its_figures(self):
        for name in ARRAY_PROGRAMS:
            rule = figures_rule(name)
            for typed, n in self.counts(name):
                with self.subTest(program=name, typed=typed):
                    status, out = run_piped(name, typed.encode() + b"\n\n")
                    self.assertEqual(status, 0)
                    text = out.decode("utf-8")
                    expected, before, after, figures = expected_transcript(
                        name, typed, unwrapped(text))
                    self.assertEqual(text, expected)
                    self.assertEqual(len(before), n)
                    lowest, highest = DECLARED[name]["values"]
                    self.assertTrue(all(lowest <= v <= highest for v in before))
                    self.assertEqual(after, in_order(name, before))
                    rule(self, before, figures)
                    self.assertNotIn("\x1b", text)
                    self.assertNotIn("\r", text)

    def test_the_rules_of_figures_reject_a_counter_one_off(self):
        # Each program's rules, given a run's figures with one of them one
        # off, fail: a rule that checks nothing is caught here.
        for name in ARRAY_PROGRAMS:
            rule = figures_rule(name)
            status, out = run_piped(name, b"40\n\n")
            self.assertEqual(status, 0)
            _, before, _, figures = expected_transcript(name, "40", unwrapped(out.decode("utf-8")))
            rule(self, before, figures)
            for at in range(4):
                for off in (-1, 1):
                    wrong = figures[:at] + [figures[at] + off] + figures[at + 1:]
                    with self.subTest(program=name, figures=wrong):
                        with self.assertRaises(AssertionError):
                            rule(self, before, wrong)

    def test_each_run_draws_new_values(self):
        for name in ARRAY_PROGRAMS:
            with self.subTest(program=name):
                runs = {run_piped(name, b"100\n\n")[1] for _ in range(3)}
                self.assertGreater(len(runs), 1)

    def test_end_of_input_at_the_final_wait_is_a_normal_end(self):
        for name in ARRAY_PROGRAMS:
            with self.subTest(program=name):
                status, out = run_piped(name, b"2")
                self.assertEqual(status, 0)
                expected, *_ = expected_transcript(name, "2", unwrapped(out.decode("utf-8") + "\n"))
                self.assertEqual(out.decode("utf-8"), expected[:-1])  # no echo of a final Enter


class Terminal(unittest.TestCase):
    # Keys typed at the prompt (Backspace edits the count), and what stands.
    KEYS = (["1", "2", "BSpace", "5", "Enter"], "15")

    def test_the_screen_shows_the_pipe_transcript_at_80_and_120_columns(self):
        keys, typed = self.KEYS
        for name in ARRAY_PROGRAMS:
            for width in (80, 120):
                with self.subTest(program=name, width=width):
                    def done(rows):
                        shown = [row for row in rows if row]
                        return (sum("M" in row or "\u041c" in row for row in shown) >= 2
                                and shown[-1][-1].isdigit())
                    rows, status, restored = finished_dialogue(name, keys, done, width)
                    self.assertEqual(status, 0)
                    self.assertTrue(restored)
                    shown = "\n".join(rows).rstrip("\n")
                    expected, *_ = expected_transcript(name, typed, unwrapped(shown) + "\n")
                    # tmux gives rows without their trailing blanks.
                    expected_rows = [row.rstrip() for row in expected.split("\n")]
                    self.assertEqual([row.rstrip() for row in shown.split("\n")],
                                     expected_rows[:len(shown.split("\n"))])
                    self.assertTrue(all(len(row) <= 80 for row in rows))


class ShellsortInATerminal(unittest.TestCase):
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
