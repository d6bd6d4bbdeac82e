"""The Windows programs on a real console: each .exe under Wine in a tmux
pane of 80 by 25, where Wine gives it a console of that size and draws that
console itself. The screen, Backspace across the folds of a long line,
Ctrl-C and a run-time error, each against what a Linux terminal shows for
the same keys, and the terminal's settings as they were afterwards. Run by
the Windows build only."""

import os
import shutil
import tempfile
import time
import unittest
from pathlib import Path

from harness import BIN_DIR, EMULATOR, PROGRAMS, PROMPTS, Pane


class ConsolePane(Pane):
    """A pane running one program under the emulator, which gives it a
    console of the pane's size and draws it there. The pane's terminal
    suspends nothing (stty susp undef), so that Ctrl-Z reaches the console
    as a Windows console has it: a key."""

    def __init__(self, name, into_file=False):
        exe = BIN_DIR / name / f"{name}.exe"
        # The output into a file, where the console's own line editing reads
        # the keys.
        self.output_file = None
        command = f"WINEDEBUG=-all {EMULATOR} {exe}"
        if into_file:
            self.output_file = os.path.join(tempfile.mkdtemp(prefix="sortdemo-output-"), "output")
            command += f" > {self.output_file}"
        super().__init__(name, 80, 25, command=command, setup="stty susp undef\n",
                         job_control=False)

    @staticmethod
    def usable():
        if not EMULATOR:
            raise unittest.SkipTest("a Windows build's case")

    def wait_until(self, condition, timeout=120):
        # Wine takes a moment to start, much more on a loaded machine: a
        # deadline for a screen that never comes, not a wait.
        return super().wait_until(condition, timeout)

    def close(self):
        super().close()
        if self.output_file:
            shutil.rmtree(os.path.dirname(self.output_file), ignore_errors=True)


def linux_screen(text, rows=4):
    """The first `rows` rows of a terminal 80 columns wide that shows `text`
    from its top-left corner, as the console writes it on Linux: a full row
    goes on on the next one. Without trailing blanks, as tmux gives rows."""
    shown = [text[i:i + 80].rstrip() for i in range(0, len(text), 80)]
    if len(text) % 80 == 0:
        shown.append("")
    return (shown + [""] * rows)[:rows]


class WindowsConsole(unittest.TestCase):
    def test_typing_and_backspace_across_the_folds_show_what_linux_shows(self):
        # listsort's prompt takes 60 columns: 30 digits cross the first
        # fold, a line of 126 crosses two; Backspace goes back across them.
        prompt = PROMPTS["listsort"]
        digits = "1234567890" * 13
        for typed, erased in ((30, 12), (126, 110)):
            with self.subTest(typed=typed, erased=erased), ConsolePane("listsort") as pane:
                pane.wait_until(lambda: pane.rows()[0] == prompt.rstrip())
                self.assertEqual(pane.rows()[1:4], ["", "", ""])  # the cleared screen
                pane.send(digits[:typed])
                expected = linux_screen(prompt + digits[:typed])
                pane.wait_until(lambda: pane.rows()[:4] == expected)
                for _ in range(erased):
                    pane.send("BSpace")
                expected = linux_screen(prompt + digits[:typed - erased])
                pane.wait_until(lambda: pane.rows()[:4] == expected)
                pane.send("C-c")
                self.assertEqual(pane.status(), 255)
                self.assertTrue(pane.terminal_restored())

    def test_the_dialogue_with_backspace_on_a_cleared_screen(self):
        for name in PROGRAMS:
            with self.subTest(program=name), ConsolePane(name) as pane:
                prompt = PROMPTS[name].rstrip()
                pane.wait_until(lambda: pane.rows()[0] == prompt)
                pane.send("123")
                pane.wait_until(lambda: pane.rows()[0].endswith("123"))
                pane.send("BSpace")
                pane.wait_until(lambda: pane.rows()[0] == PROMPTS[name] + "12")
                pane.send("Enter")
                # The values come in rows of 8-column fields, 80 to a row.
                pane.wait_until(lambda: any(r.startswith("      ") and len(r) == 80
                                            for r in pane.rows()))
                pane.send("Enter")
                self.assertEqual(pane.status(), 0)
                self.assertTrue(pane.terminal_restored())

    def test_ctrl_c_shows_caret_c_and_gives_255(self):
        for name in PROGRAMS:
            with self.subTest(program=name), ConsolePane(name) as pane:
                pane.wait_until(lambda: pane.rows()[0] == PROMPTS[name].rstrip())
                pane.send("12")
                pane.wait_until(lambda: pane.rows()[0].endswith("12"))
                pane.send("C-c")
                self.assertEqual(pane.status(), 255)
                self.assertEqual(pane.rows()[0], PROMPTS[name] + "12^C")
                self.assertTrue(pane.terminal_restored())

    def test_into_a_file_typed_cyrillic_arrives_as_typed(self):
        with ConsolePane("listsort", into_file=True) as pane:
            pane.wait_until(lambda: pane.rows() and pane.rows()[0] == "")
            time.sleep(1)  # Wine's console takes the keys once the program reads
            pane.send("7Жя", "Enter")
            self.assertEqual(pane.status(), 106)
            written = Path(pane.output_file).read_bytes()
            self.assertTrue(written.startswith((PROMPTS["listsort"] + "7Жя\n").encode()), written)
            self.assertTrue(pane.terminal_restored())

    def test_into_a_file_ctrl_c_ends_the_program_at_once(self):
        with ConsolePane("listsort", into_file=True) as pane:
            time.sleep(1)
            pane.send("12")
            pane.wait_until(lambda: pane.rows()[0].endswith("12"))  # the console's own echo
            pane.send("C-c")
            self.assertEqual(pane.status(timeout=5), 255)
            self.assertEqual(Path(pane.output_file).read_bytes(),
                             (PROMPTS["listsort"] + "^C\n").encode())
            self.assertTrue(pane.terminal_restored())

    def test_into_a_file_ctrl_z_at_the_start_of_a_line_ends_the_input(self):
        # The console's line editing hands over Ctrl-Z then Enter as a line
        # of its own; at the start of a line it is the end of the input:
        # no count, run-time error 106.
        with ConsolePane("listsort", into_file=True) as pane:
            time.sleep(1)
            pane.send("C-z", "Enter")
            self.assertEqual(pane.status(timeout=5), 106)
            written = Path(pane.output_file).read_bytes().decode("utf-8")
            self.assertRegex(written, "^" + PROMPTS["listsort"] + r"\nRuntime error 106 at ")
            self.assertTrue(pane.terminal_restored())

    def test_a_run_time_error_waits_for_enter_when_alone_on_its_console(self):
        # Under Wine the program is alone on its console, as when Explorer
        # starts it: the message stays until Enter.
        with ConsolePane("shellsort") as pane:
            pane.wait_until(lambda: pane.rows()[0] == PROMPTS["shellsort"].rstrip())
            pane.send("x", "Enter")
            pane.wait_until(lambda: pane.rows()[1].startswith("Runtime error 106 at "))
            pane.wait_until(lambda: pane.rows()[2] == "Press Enter to close this window.")
            time.sleep(0.5)
            self.assertFalse(os.path.exists(pane.status_file))
            pane.send("Enter")
            self.assertEqual(pane.status(), 106)
            self.assertTrue(pane.terminal_restored())


if __name__ == "__main__":
    unittest.main()
