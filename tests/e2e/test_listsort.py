"""listsort as a user runs it: in a pipe, under a memory limit and in a real terminal."""

import re
import resource
import subprocess
import unittest

from harness import ON_WINDOWS, PROMPTS, RUNTIME_ERROR, UNDER_SANITIZER, VALUES_ROW, Pane, program, run_piped, values_of

PROMPT = PROMPTS["listsort"]


def list_text(values):
    """A list as print_list writes it: 8-column fields, a line end after every full row."""
    return "".join(f"{v:8d}" + ("\n" if i % 10 == 9 else "") for i, v in enumerate(values))


def merged(a, b):
    """Head against head; of two equal values the one from `a` first."""
    out, i, j = [], 0, 0
    while i < len(a) and j < len(b):
        if a[i] > b[j]:
            out.append(b[j])
            j += 1
        else:
            out.append(a[i])
            i += 1
    return out + a[i:] + b[j:]


def reference_trace(values):
    """The working lists after the split and after every pass, and the result,
    with every group cut out by position."""
    n, half = len(values), (len(values) + 1) // 2
    first, second = values[0::2], values[1::2]
    trace = [(first, second)]
    k = 1
    while 2 * k <= n:
        new_first, new_second = [], []
        for p in range(1, half + 1, 2 * k):
            new_first += merged(first[p - 1:p - 1 + k], second[p - 1:p - 1 + k])
            new_second += merged(first[p - 1 + k:p - 1 + 2 * k], second[p - 1 + k:p - 1 + 2 * k])
        first, second = new_first, new_second
        trace.append((first, second))
        k *= 2
    return trace, merged(first, second)


def expected_screen(typed, values):
    """Everything a run writes after the count `typed` when the list is `values`,
    up to the cursor that waits for the final Enter."""
    trace, result = reference_trace(values)
    text = PROMPT + typed + "\n" + list_text(values) + "\n"
    for first, second in trace:
        text += list_text(first) + "\n" + list_text(second) + "\n\n"
    return text + list_text(result)


def input_values(rows):
    """The input list: the value rows after the prompt row, up to the first one
    that is not full (or the empty row that follows a full one)."""
    values = []
    for row in rows[1:]:
        values += values_of(row)
        if len(values_of(row)) < 10:
            break
    return values


class Pipe(unittest.TestCase):
    def run_count(self, typed):
        status, out = run_piped("listsort", typed.encode() + b"\n\n")
        self.assertEqual(status, 0)
        text = out.decode("utf-8")
        values = input_values(text.split("\n"))
        self.assertEqual(text, expected_screen(typed, values) + "\n")  # + the final Enter's echo
        self.assertNotIn(b"\x1b", out)
        self.assertNotIn(b"\r", out)
        return values

    def test_largest_list_shows_the_split_and_fourteen_passes(self):
        values = self.run_count("32767")
        self.assertEqual(len(values), 32767)
        self.assertTrue(all(10 <= v <= 99 for v in values))
        self.assertEqual(len(reference_trace(values)[0]), 15)

    def test_count_is_taken_as_its_low_16_bits(self):
        for typed, count in (("70000", 4464), ("40000", 1), ("0", 1), ("-5", 1), ("20", 20)):
            with self.subTest(typed=typed):
                self.assertEqual(len(self.run_count(typed)), count)

    def test_each_run_draws_new_values(self):
        runs = {run_piped("listsort", b"100\n\n")[1] for _ in range(3)}
        self.assertGreater(len(runs), 1)

    @unittest.skipIf(UNDER_SANITIZER, "AddressSanitizer cannot run under an address-space limit")
    @unittest.skipIf(ON_WINDOWS, "an address-space limit is a POSIX process's; Wine's takes it")
    def test_exhausted_storage_is_error_203_after_what_was_written(self):
        # The address space that the program holds while it waits for the count...
        waiting = subprocess.Popen([program("listsort")], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE)
        waiting.stdout.read(len(PROMPT.encode()))
        with open(f"/proc/{waiting.pid}/status") as f:
            peak_kib = int(re.search(r"VmPeak:\s+(\d+) kB", f.read()).group(1))
        waiting.communicate(b"1\n\n", timeout=30)
        # ...and a little more: far less than the 32,767 cells and their copies need.
        for extra_kib in (128, 1024):
            with self.subTest(extra_kib=extra_kib):
                limit = (peak_kib + extra_kib) * 1024
                run = subprocess.run(
                    [program("listsort")], input=b"32767\n\n", stdout=subprocess.PIPE,
                    stderr=subprocess.PIPE, timeout=30,
                    preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)),
                )
                self.assertEqual(run.returncode, 203)
                self.assertEqual(run.stderr, b"")
                rows = run.stdout.decode("utf-8").split("\n")
                self.assertEqual(rows[0], PROMPT + "32767")
                self.assertEqual(rows[-1], "")
                self.assertEqual(RUNTIME_ERROR.findall(rows[-2]), ["203"])
                self.assertRegex(rows[-2], "^" + RUNTIME_ERROR.pattern + "$")
                # What came before the message is the run as far as it went.
                for row in rows[1:-2]:
                    self.assertTrue(row == "" or VALUES_ROW.fullmatch(row), row)


class Terminal(unittest.TestCase):
    def screen(self, count, width):
        """The rows of a run in a pane while it waits for the final Enter, and the cursor."""
        # The layout depends on the count alone: the last row that the result fills.
        layout = expected_screen(str(count), [10] * count).split("\n")
        last = max(i for i, row in enumerate(layout) if row)
        with Pane("listsort", width=width, height=40) as pane:
            pane.wait_for_text("массиве=")
            pane.send(str(count), "Enter")
            pane.wait_until(lambda: len(pane.rows()[last]) == len(layout[last]))
            rows = pane.rows()
            cursor = pane.cursor()
            pane.send("Enter")
            self.assertEqual(pane.status(), 0)
            self.assertTrue(pane.terminal_restored())
            return rows, cursor

    def test_rows_are_the_pipe_transcript_at_80_and_120_columns(self):
        for width in (80, 120):
            for count in (7, 20):
                with self.subTest(width=width, count=count):
                    rows, cursor = self.screen(count, width)
                    values = input_values(rows)
                    self.assertEqual(len(values), count)
                    expected = expected_screen(str(count), values).split("\n")
                    self.assertEqual(rows[:len(expected)], expected)
                    self.assertEqual(set(rows[len(expected):]), {""})
                    self.assertEqual(cursor, [len(expected[-1]), len(expected) - 1])

    def test_ctrl_c_at_the_final_wait_ends_with_255(self):
        with Pane("listsort") as pane:
            pane.wait_for_text("массиве=")
            pane.send("2", "Enter")
            pane.wait_until(lambda: len(pane.rows()) > 8 and VALUES_ROW.match(pane.rows()[8]))
            pane.send("C-c")
            self.assertEqual(pane.status(), 255)
            rows = pane.rows()
            self.assertRegex(rows[8], r"^ {6}\d\d {6}\d\d\^C$")
            self.assertTrue(pane.terminal_restored())


if __name__ == "__main__":
    unittest.main()
