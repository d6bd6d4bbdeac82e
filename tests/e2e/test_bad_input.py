"""Hostile input and broken output against every built program.

Each case ends with the exit status that the console names for it, never a
hang and never a death by a signal it did not ask for. What the programs write
to a pipe stays a plain 80-column transcript whatever they are fed.
"""

import os
import signal
import subprocess
import unittest

from harness import PROGRAMS, RUNTIME_ERROR, Pane, program


# Where standard output goes.
PIPE = "pipe"
FULL_DISK = "/dev/full"
READER_GONE = "a pipe whose reader has closed it"
HEAD = "a pipe into head -c 10"

# Standard input that is a folder: every read of it fails.
UNREADABLE = None

# The battery: a label, standard input, standard output, the exit status it
# must give, and (when not all) the programs it applies to.
CASES = [
    ("empty input", b"", PIPE, 106),
    ("only blanks", b"  \t \n \t\n   ", PIPE, 106),
    ("a megabyte-long number", b"7" * (1 << 20) + b"\n\n", PIPE, 106),
    ("a megabyte of words after the count", b"7 " + b"x" * (1 << 20) + b"\n\n", PIPE, 0),
    ("NUL bytes around the count", b"\0\x005\0\n\0\n", PIPE, 0),
    ("invalid UTF-8 in the count", b"5\xff\n\n", PIPE, 106),
    ("a broken sequence before the count", b"\xc0\xaf 5\n\n", PIPE, 106),
    ("Cyrillic text", "пять\n\n".encode(), PIPE, 106),
    ("Cyrillic text after the count", "5 штук\n\n".encode(), PIPE, 0),
    ("CR-only line ends", b"\r\r5\r\r", PIPE, 0),
    ("0x03 in the count", b"5\x03\n\n", PIPE, 255),
    ("0x03 at the final wait", b"5\n\x03", PIPE, 255),
    ("100,000 empty lines, then the count", b"\n" * 100_000 + b"3\n\n", PIPE, 0),
    ("100,000 empty lines and nothing else", b"\n" * 100_000, PIPE, 106),
    ("input that cannot be read", UNREADABLE, PIPE, 100),
    ("output on a full disk", b"5\n\n", FULL_DISK, 101),
    ("output into a pipe whose reader has gone", b"5\n\n", READER_GONE, 101),
    ("32,767 values into head -c 10", b"32767\n\n", HEAD, 101, ("listsort",)),
]


def run_case(name, stdin, stdout, timeout=60):
    """Runs one case; gives (status, what reached standard output)."""
    path = program(name)
    opened = []
    try:
        if stdin is UNREADABLE:
            stdin_fd = os.open("/", os.O_RDONLY | os.O_DIRECTORY)
            opened.append(stdin_fd)
        else:
            stdin_fd = subprocess.PIPE
        if stdout == PIPE:
            out_target = subprocess.PIPE
        elif stdout == FULL_DISK:
            out_target = os.open(FULL_DISK, os.O_WRONLY)
            opened.append(out_target)
        else:  # READER_GONE or HEAD: a pipe of our own
            read_end, write_end = os.pipe()
            opened.append(write_end)
            out_target = write_end
            if stdout == READER_GONE:
                os.close(read_end)
        proc = subprocess.Popen([path], stdin=stdin_fd, stdout=out_target)
        head = None
        if stdout == HEAD:
            head = subprocess.Popen(["head", "-c", "10"], stdin=read_end, stdout=subprocess.PIPE)
            os.close(read_end)
        for fd in opened:
            os.close(fd)
        opened.clear()
        try:
            out, _ = proc.communicate(stdin if stdin is not UNREADABLE else None, timeout=timeout)
        finally:
            proc.kill()
            proc.wait()
        if head is not None:
            out, _ = head.communicate(timeout=timeout)
        return proc.returncode, out or b""
    finally:
        for fd in opened:
            os.close(fd)


class BadInput(unittest.TestCase):
    def test_every_case_ends_with_its_status(self):
        for name in PROGRAMS:
            for label, stdin, stdout, status, *only in CASES:
                if only and name not in only[0]:
                    continue
                with self.subTest(program=name, case=label):
                    code, out = run_case(name, stdin, stdout)
                    self.assertEqual(code, status)
                    if stdout == PIPE:
                        self.check_transcript(out, status)
                    elif stdout == HEAD:
                        self.assertEqual(len(out), 10)

    def check_transcript(self, out, status):
        """A pipe gets UTF-8 rows of at most 80 characters, no escapes, and the
        stop that the status names on the last row."""
        text = out.decode("utf-8")
        self.assertNotRegex(text, "[\x00-\x09\x0b-\x1f\x7f]")
        rows = text.split("\n")
        self.assertLessEqual(max(len(row) for row in rows), 80)
        self.assertEqual(rows[-1], "")  # every stop ends its row
        last = rows[-2] if len(rows) > 1 else ""
        if status in (100, 106):
            self.assertRegex(last, "^" + RUNTIME_ERROR.pattern + "$")
            self.assertEqual(RUNTIME_ERROR.findall(text), [str(status)])
        else:
            self.assertNotIn("Runtime error", text)
        if status == 255:
            self.assertTrue(last.endswith("^C"), last)


# Ways out of a program on a terminal: keys typed at the count prompt, or a
# signal sent while it waits there, and the status that each must give.
TERMINAL_EXITS = [
    ("normal end", ["5", "Enter", "Enter"], None, 0),
    ("not a number: 106", ["x", "Enter"], None, 106),
    ("Ctrl-D: end of input, 106", ["C-d"], None, 106),
    ("Ctrl-C", ["4", "C-c"], None, 255),
    ("SIGTERM", [], signal.SIGTERM, 128 + signal.SIGTERM),
    ("SIGHUP", [], signal.SIGHUP, 128 + signal.SIGHUP),
]


class TerminalExits(unittest.TestCase):
    def test_every_way_out_leaves_the_terminal_as_it_was(self):
        for name in PROGRAMS:
            for label, keys, sig, status in TERMINAL_EXITS:
                with self.subTest(program=name, case=label), Pane(name) as pane:
                    pane.wait_for_output()
                    # The program runs the terminal its own way, so there is something to restore.
                    self.assertNotEqual(pane.stty(), pane.settings_before())
                    pane.send(*keys)
                    if sig is not None:
                        pane.kill(sig)
                    self.assertEqual(pane.status(), status)
                    self.assertTrue(pane.terminal_restored())


if __name__ == "__main__":
    unittest.main()
