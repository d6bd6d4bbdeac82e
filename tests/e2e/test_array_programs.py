"""shellsort, quicksort and heapsort as a user runs them, one table of
programs: each run's whole transcript, in a pipe and in a real terminal,
held against the program's dialogue written out below with the values and
figures that the run showed; then the rules those figures obey."""

import re
import unittest

from harness import PROMPTS, Pane, RUNTIME_ERROR, finished_dialogue, run_piped, signal

UNSORTED = "Несортированный массив"
SORTED = "Отсортированный массив"


def fields(values):
    return "".join(f"{v:8d}" for v in values)


# Each program's dialogue as it writes it, before the console's 80-column
# wrap: `typed` at the prompt, the values before and after sorting, and the
# figures of the two sorts as [C1, M1, C2, M2]. The final Enter's echo ends
# it. Which letters are Latin and which Cyrillic is part of each dialogue.
def shellsort_dialogue(typed, before, after, f):
    return (PROMPTS["shellsort"] + typed + "\n\n" + " " * 35 + UNSORTED + "\n\n" + fields(before)
            + "\n\n" + " " * 35 + SORTED + "\n\n" + fields(after)
            + f" {UNSORTED} - \u0421= {f[0]};      \u041c=  {f[1]}\n"
            + f" {SORTED} - \u0421= {f[2]};      \u041c = {f[3]}\n" + "\n")


def quicksort_dialogue(typed, before, after, f):
    return (PROMPTS["quicksort"] + typed + "\n\n" + " " * 30 + UNSORTED + "\n" + fields(before)
            + "\n" + " " * 31 + SORTED + "\n" + fields(after)
            + f"{UNSORTED} - C=  {f[0]}  M=   {f[1]}\n"
            + f"\u0421ортированный массив -   C=  {f[2]}  M=   {f[3]}" + "\n")


def heapsort_dialogue(typed, before, after, f):
    return (PROMPTS["heapsort"] + typed + "\n\n" + " " * 35 + UNSORTED + "\n\n" + fields(before)
            + "\n" + f"C=  {f[0]}; M=  {f[1]}\n" + "\n" + " " * 35 + SORTED + "\n\n" + fields(after)
            + f"C=  {f[2]}; M=  {f[3]}\n" + "\n")


def shellsort_figures(test, n, f):
    # Sorted input: no move, and two comparisons for each of the 5n - 23
    # places that the five steps look at.
    if n >= 8:
        test.assertEqual(f[2:], [10 * n - 46, 0])


def quicksort_figures(test, n, f):
    # M sums left + right over the chain of last activations, which starts
    # with the whole range 1..n; every other term is positive too.
    test.assertGreaterEqual(f[1], n + 1)
    test.assertGreaterEqual(f[3], n + 1)


def heapsort_figures(test, n, f):
    # C: one per parent sifted and one per pass; M adds one step at least
    # and one per level below it at most for each sift.
    passes = max(n - 1, 1)
    parents = sum(last // 2 for last in range(2, n + 1))
    most_steps = 0
    for last in range(2, n + 1):
        for s in range(1, last // 2 + 1):
            below = 2 * s
            while below <= last:
                most_steps += 1
                below *= 2
    for c, m in (f[0:2], f[2:4]):
        test.assertEqual(c, parents + passes)
        test.assertGreaterEqual(m, 2 * parents + passes)
        test.assertLessEqual(m, most_steps + parents + passes)


PROGRAMS = {
    "shellsort": (shellsort_dialogue, sorted, shellsort_figures),
    "quicksort": (quicksort_dialogue, sorted, quicksort_figures),
    "heapsort": (heapsort_dialogue, lambda v: sorted(v, reverse=True), heapsort_figures),
}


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


def numbers_of(text, prompt_typed):
    """The values before and after sorting and the four figures, in the
    order the program wrote them, from its unwrapped transcript."""
    return [int(n) for n in re.findall(r"\d+", text[len(prompt_typed):])]


def expected_transcript(name, typed, text):
    """The dialogue of `name` with the numbers that `text` shows, and those
    numbers: (transcript, before, after, figures)."""
    dialogue, order, _ = PROGRAMS[name]
    numbers = numbers_of(text, PROMPTS[name] + typed)
    n = (len(numbers) - 4) // 2
    if name == "heapsort":  # its first counter line stands between the two arrays
        before, f1, after, f2 = numbers[:n], numbers[n:n + 2], numbers[n + 2:2 * n + 2], numbers[-2:]
    else:
        before, after, f1, f2 = numbers[:n], numbers[n:2 * n], numbers[2 * n:2 * n + 2], numbers[-2:]
    return wrapped(dialogue(typed, before, after, f1 + f2)), before, after, f1 + f2


class Pipe(unittest.TestCase):
    # Typed count, and the count in use: its low 16 bits, at most 500.
    COUNTS = [("13", 13), ("500", 500), ("65537", 1)]

    def test_each_run_shows_its_dialogue_and_its_figures(self):
        for name, (_, order, figures_rule) in PROGRAMS.items():
            for typed, n in self.COUNTS:
                with self.subTest(program=name, typed=typed):
                    status, out = run_piped(name, typed.encode() + b"\n\n")
                    self.assertEqual(status, 0)
                    text = out.decode("utf-8")
                    expected, before, after, figures = expected_transcript(
                        name, typed, unwrapped(text))
                    self.assertEqual(text, expected)
                    self.assertEqual(len(before), n)
                    self.assertTrue(all(0 <= v <= 99 for v in before))
                    self.assertEqual(after, order(before))
                    figures_rule(self, n, figures)
                    self.assertNotIn("\x1b", text)
                    self.assertNotIn("\r", text)

    def test_each_run_draws_new_values(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                runs = {run_piped(name, b"100\n\n")[1] for _ in range(3)}
                self.assertGreater(len(runs), 1)

    def test_end_of_input_at_the_final_wait_is_a_normal_end(self):
        for name in PROGRAMS:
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
        for name in PROGRAMS:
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
