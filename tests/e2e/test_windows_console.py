"""The Windows programs on a real console: each .exe under Wine in a tmux
pane of 80 by 25, where Wine gives it a console of that size. The screen,
Backspace, Ctrl-C and a run-time error, and the terminal's settings as they
were afterwards. Run by the Windows build only."""

import os
import shutil
import tempfile
import time
import unittest
from pathlib import Path

from harness import BIN_DIR, EMULATOR, PROMPTS, Pane

PROGRAMS = ("shellsort", "quicksort", "heapsort", "listsort")


class ConsolePane(Pane):
    """A tmux pane running one program under the emulator; the pane's shell
    records `stty -g` before and after it and its exit status."""

    def __init__(self, name):
        if not EMULATOR:
            raise unittest.SkipTest("a Windows build's case")
        if shutil.which("tmux") is None:
            raise unittest.SkipTest("tmux is not installed")
        exe = BIN_DIR / name / f"{name}.exe"
        self.dir = tempfile.mkdtemp(prefix="sortdemo-console-")
        self.socket = os.path.join(self.dir, "tmux.sock")
        self.before = os.path.join(self.dir, "before")
        self.after = os.path.join(self.dir, "after")
        self.status_file = os.path.join(self.dir, "status")
        script = os.path.join(self.dir, "run.sh")
        Path(script).write_text(
            f"stty -g > {self.before}\n"
            f"WINEDEBUG=-all {EMULATOR} {exe}\n"
            "status=$?\n"
            f"stty -g > {self.after}\n"
            f"echo $status > {self.status_file}.tmp\n"
            f"mv {self.status_file}.tmp {self.status_file}\n"
            "exec sleep 600\n")
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self._tmux("new-session", "-d", "-x", "80", "-y", "25", f"bash --norc {script}", env=env)

    def wait_until(self, condition, timeout=30):
        # Wine takes a moment to start, more the first time.
        return super().wait_until(condition, timeout)


class WindowsConsole(unittest.TestCase):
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

    def test_a_run_time_error_waits_for_enter_when_alone_on_its_console(self):
        # Under Wine the program is alone on its console, as when Explorer
        # starts it: the message stays until Enter.
        with ConsolePane("shellsort") as pane:
            pane.wait_until(lambda: pane.rows()[0] == PROMPTS["shellsort"].rstrip())
            pane.send("x", "Enter")
            pane.wait_until(lambda: pane.rows()[1].startswith("Runtime error 106 at "))
            time.sleep(0.5)
            self.assertFalse(os.path.exists(pane.status_file))
            pane.send("Enter")
            self.assertEqual(pane.status(), 106)
            self.assertTrue(pane.terminal_restored())


if __name__ == "__main__":
    unittest.main()
