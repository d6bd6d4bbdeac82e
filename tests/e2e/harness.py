"""Runs the built programs as a user would: through pipes, and in a real
terminal (a tmux pane) typed at key by key.

The directory of the built programs comes from SORTDEMO_BIN_DIR, which the
test registration sets.
"""

import json
import os
import pty
import re
import select
import shutil
import signal
import subprocess
import tempfile
import termios
import time
import unittest
from pathlib import Path

__all__ = [
    "BIN_DIR", "UNDER_SANITIZER", "WITH_COVERAGE", "EMULATOR", "ON_WINDOWS", "PROGRAMS",
    "VALUES_ROW", "RUNTIME_ERROR", "DECLARED", "ARRAY_PROGRAMS", "PROMPTS", "dialogue", "program", "run_piped", "values_of", "mask_digits",
    "PtyRun", "pane_directory", "TmuxPane", "Pane", "ShellPane", "signal", "finished_dialogue",
    "interrupted_at_prompt",
]

BIN_DIR = Path(os.environ.get("SORTDEMO_BIN_DIR", "build/dev"))
UNDER_SANITIZER = os.environ.get("SORTDEMO_SANITIZED") == "1"
# A coverage build: every program writes its profile as it ends.
WITH_COVERAGE = os.environ.get("SORTDEMO_COVERAGE") == "1"
# A build for another system runs under its emulator (Windows programs under
# Wine): the command that starts a program.
EMULATOR = os.environ.get("SORTDEMO_EMULATOR", "")
ON_WINDOWS = bool(EMULATOR)

# One row of values as the array programs and listsort show them: fields of
# 8 characters, each a right-aligned number.
VALUES_ROW = re.compile(r"^(?: {6}\d\d| {7}\d)+")
RUNTIME_ERROR = re.compile(r"Runtime error (\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\.")

# The programs as the build declares them (programs.json in the build), in
# the order declared: each one's declaration by name (its kind, its dialogue
# and prompt, the range of its values, its order, the most values a count
# gives), and the names.
DECLARED = {entry["name"]: entry for entry in
            json.loads((BIN_DIR / "programs.json").read_text(encoding="utf-8"))["programs"]}
PROGRAMS = tuple(DECLARED)
ARRAY_PROGRAMS = tuple(name for name, entry in DECLARED.items() if entry["kind"] == "array")

# The prompt of each program, as it stands on the first row.
PROMPTS = {name: entry["prompt"] for name, entry in DECLARED.items()}


def dialogue(name, **filled):
    """The declared dialogue of `name` with its marks filled: each mark's
    text by its name ({typed} by typed=, and so on); {wait} by wait=, the
    echo of the final Enter."""
    text = DECLARED[name]["dialogue"]
    for mark, value in filled.items():
        text = text.replace("{" + mark + "}", value)
    return text


_LAUNCHERS = tempfile.mkdtemp(prefix="sortdemo-launchers-") if EMULATOR else ""


def program(name):
    """Path of a built program: for a Windows build, of a script that starts
    its .exe under the emulator, so that every test runs it the same way."""
    if EMULATOR:
        exe = BIN_DIR / name / f"{name}.exe"
        if not exe.exists():
            raise unittest.SkipTest(f"{exe} is not built")
        launcher = Path(_LAUNCHERS) / name
        if not launcher.exists():
            launcher.write_text(f"#!/bin/sh\nWINEDEBUG=-all exec {EMULATOR} {exe} \"$@\"\n")
            launcher.chmod(0o755)
        return str(launcher)
    path = BIN_DIR / name / name
    if not path.exists():
        raise unittest.SkipTest(f"{path} is not built")
    return str(path)


def run_piped(name, stdin=b"", timeout=30, **kwargs):
    """Runs a program with stdin and stdout as pipes; gives (status, stdout)."""
    completed = subprocess.run(
        [program(name)], input=stdin, stdout=subprocess.PIPE, timeout=timeout, **kwargs
    )
    return completed.returncode, completed.stdout


def values_of(row):
    """The numbers of one row of 8-character fields."""
    return [int(row[i:i + 8]) for i in range(0, len(row) - len(row) % 8, 8)]


def mask_digits(row):
    """A row with every number, and the blanks before it, as one #: what stays
    the same from run to run when the values (and so the figures, of any
    width) are random."""
    return re.sub(r" *\d+", "#", row)


class PtyRun:
    """A program on a pty of its own, as a terminal emulator runs it: the
    bytes it writes reach `output` as the terminal receives them (after the
    pty's own output processing and echo)."""

    def __init__(self, name, env=None, before_exec=None):
        self.output = b""
        path = program(name)
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                if before_exec:
                    before_exec()
                os.execve(path, [path], dict(os.environ, **(env or {})))
            finally:
                os._exit(127)

    def read_for(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], min(0.01, seconds))
            if ready:
                try:
                    self.output += os.read(self.fd, 65536)
                except OSError:
                    return

    def wait_for(self, text, timeout=10):
        deadline = time.monotonic() + timeout
        while text not in self.output and time.monotonic() < deadline:
            self.read_for(0.02)
        return text in self.output

    def type(self, keys):
        os.write(self.fd, keys)

    def status(self, timeout=5, reading=True):
        """The exit status, or None when the program is still running then;
        the terminal's output is read meanwhile unless `reading` is false."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.pid = None
                self.read_for(0.05)
                return os.waitstatus_to_exitcode(status)
            if reading:
                self.read_for(0.01)
            else:
                time.sleep(0.01)
        return None

    def settings(self):
        """The terminal's settings, as tcgetattr gives them."""
        return termios.tcgetattr(self.fd)

    def close(self):
        if self.pid is not None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        os.close(self.fd)


def pane_directory(prefix):
    """A new directory for a pane's scripts and records; skips the test
    where there is no tmux to run the pane."""
    if shutil.which("tmux") is None:
        raise unittest.SkipTest("tmux is not installed")
    return tempfile.mkdtemp(prefix=prefix)


class TmuxPane:
    """A tmux server of its own with one pane of `width` by `height` running
    `command` in `directory` (from pane_directory, removed on close): what a
    person sees in a terminal, typed at key by key."""

    def __init__(self, command, width, height, directory):
        self.dir = directory
        self.socket = os.path.join(self.dir, "tmux.sock")
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.tmux("new-session", "-d", "-x", str(width), "-y", str(height),
                  "-c", self.dir, command, env=env)
        self.shell_pid = int(self.tmux("display-message", "-p", "#{pane_pid}"))
        self.tty = self.tmux("display-message", "-p", "#{pane_tty}").strip()

    def tmux(self, *args, env=None):
        """Runs a tmux command against this pane's server; gives its output."""
        return subprocess.run(
            ["tmux", "-u", "-S", self.socket, *args],
            check=True, stdout=subprocess.PIPE, env=env, timeout=10,
        ).stdout.decode("utf-8")

    def send(self, *keys):
        """Types keys: plain text literally, or tmux key names such as Enter, BSpace, C-c."""
        for key in keys:
            if re.fullmatch(r"Enter|BSpace|C-[a-z]|Tab|Up|Down|Left|Right", key):
                self.tmux("send-keys", key)
            else:
                self.tmux("send-keys", "-l", key)
            time.sleep(0.02)

    def paste(self, text):
        """Pastes `text` as a terminal does: its line ends arrive as CR."""
        self.tmux("set-buffer", text)
        self.tmux("paste-buffer")

    def rows(self):
        """The visible rows, trailing blanks removed (as tmux gives them)."""
        return self.tmux("capture-pane", "-p").split("\n")[:-1]

    def cursor(self):
        """Where the cursor stands: [column, row], from 0."""
        return [int(c) for c in self.tmux("display-message", "-p", "#{cursor_x} #{cursor_y}").split()]

    def history_size(self):
        """The rows that have scrolled off the top."""
        return int(self.tmux("display-message", "-p", "#{history_size}"))

    def resize(self, width):
        self.tmux("resize-window", "-x", str(width))

    def wait_until(self, condition, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            result = condition()
            if result:
                return result
            time.sleep(0.05)
        raise AssertionError("timed out; screen:\n" + "\n".join(self.rows()))

    def wait_for_text(self, text, timeout=10):
        return self.wait_until(lambda: any(text in row for row in self.rows()), timeout)

    def wait_for_output(self, timeout=10):
        """Waits until the program has written something (so it has taken the terminal)."""
        return self.wait_until(lambda: any(row.strip() for row in self.rows()), timeout)

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], stderr=subprocess.DEVNULL)
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Pane(TmuxPane):
    """A pane running one program, started by `command` (the built program
    by default). The pane's shell records `stty -g` before and after the
    program and the program's exit status, then keeps the pane open for
    reading. `setup` is shell commands run first; `job_control` runs the
    program as the terminal's foreground job, so that Ctrl-Z stops only it."""

    def __init__(self, name, width=80, height=40, command=None, setup="", job_control=True):
        self.usable()
        self.name = name
        directory = pane_directory("sortdemo-pane-")
        self.before = os.path.join(directory, "before")
        self.after = os.path.join(directory, "after")
        self.status_file = os.path.join(directory, "status")
        self.resume_file = os.path.join(directory, "resume")
        script = os.path.join(directory, "run.sh")
        with open(script, "w") as f:
            f.write(
                ("set -m\n" if job_control else "")
                + setup
                + f"stty -g > {self.before}\n"
                f"{command or program(name)}\n"
                "status=$?\n"
                # Stopped (128 + SIGTSTP): wait for resume(), then `fg` it.
                "while [ $status -eq 148 ]; do\n"
                f"  until [ -e {self.resume_file} ]; do sleep 0.05; done\n"
                f"  rm {self.resume_file}\n"
                "  fg > /dev/null\n"
                "  status=$?\n"
                "done\n"
                f"echo $status > {self.status_file}.tmp\n"
                f"stty -g > {self.after}\n"
                f"mv {self.status_file}.tmp {self.status_file}\n"
                "exec sleep 600\n"
            )
        super().__init__(f"bash --norc {script}", width, height, directory)
        self._pid = None

    @staticmethod
    def usable():
        """Skips the test where a POSIX terminal's case cannot run."""
        if ON_WINDOWS:
            raise unittest.SkipTest("a POSIX terminal's case; the Windows console's are in "
                                    "test_windows_console.py")

    @property
    def pid(self):
        """The program's process: the child of the pane's shell with its name."""
        if self._pid is None:
            self._pid = self.wait_until(self._program_pid)
        return self._pid

    def _program_pid(self):
        for stat in Path("/proc").glob("[0-9]*/stat"):
            try:
                pid, rest = stat.read_text().split(" (", 1)
                comm, fields = rest.rsplit(") ", 1)
            except (OSError, ValueError):
                continue
            if comm == self.name[:15] and int(fields.split()[1]) == self.shell_pid:
                return int(pid)
        return None

    def status(self, timeout=10):
        """Waits for the program to end; gives its exit status as the shell saw it."""
        self.wait_until(lambda: os.path.exists(self.status_file), timeout)
        return int(Path(self.status_file).read_text())

    def terminal_restored(self):
        return Path(self.before).read_text() == Path(self.after).read_text()

    def stty(self):
        """The pane terminal's settings right now, as `stty -g` gives them."""
        with open(self.tty) as tty:
            return subprocess.run(
                ["stty", "-g"], stdin=tty, stdout=subprocess.PIPE, check=True
            ).stdout.decode()

    def settings_before(self):
        return Path(self.before).read_text()

    def process_state(self):
        """The program's state letter: S waiting, T stopped, ..."""
        return Path(f"/proc/{self.pid}/stat").read_text().rsplit(") ", 1)[1].split()[0]

    def resume(self):
        """Brings a program stopped by Ctrl-Z back to the foreground, as `fg` does."""
        Path(self.resume_file).touch()

    def kill(self, sig):
        os.kill(self.pid, sig)


def finished_dialogue(name, keys, done, width=80):
    """`name` in a pane `width` columns wide: `keys` typed at its prompt, the
    rows read once `done(rows)` holds, then Enter for the final wait. Gives
    those rows, the exit status and whether the terminal was put back."""
    with Pane(name, width=width, height=30) as pane:
        pane.wait_for_output()
        pane.send(*keys)
        pane.wait_until(lambda: done(pane.rows()))
        rows = pane.rows()
        pane.send("Enter")
        return rows, pane.status(), pane.terminal_restored()


def interrupted_at_prompt(name, typed):
    """`name` in a pane: `typed` at its prompt, then Ctrl-C. Gives the exit
    status, the first row and whether the terminal was put back."""
    with Pane(name) as pane:
        pane.wait_for_output()
        pane.send(typed, "C-c")
        status = pane.status()
        return status, pane.rows()[0], pane.terminal_restored()


class ShellPane(TmuxPane):
    """A tmux pane with an interactive shell at its prompt ("$ "), the built
    programs on its PATH: command lines are typed at it as a person does."""

    PROMPT = "$ "

    def __init__(self, width=80, height=30):
        Pane.usable()
        path = ":".join(str(Path(program(name)).parent) for name in PROGRAMS)
        directory = pane_directory("sortdemo-shell-")
        rc = os.path.join(directory, "rc")
        with open(rc, "w") as f:
            f.write(f"PS1='{self.PROMPT}'\nPATH={path}:$PATH\nHISTFILE=/dev/null\n")
        super().__init__(f"bash --noprofile --rcfile {rc} -i", width, height, directory)
        try:
            self.wait_until(lambda: self.rows() and self.rows()[0] == self.PROMPT.rstrip())
        except BaseException:
            self.close()  # no `with` block will do it
            raise

    def settings_kept(self):
        """Whether `stty -g >a`, typed after a command, recorded the settings
        that `stty -g >b`, typed before it, did."""
        after = os.path.join(self.dir, "a")
        self.wait_until(lambda: os.path.exists(after) and Path(after).read_text())
        return Path(self.dir, "b").read_text() == Path(after).read_text()

    def at_prompt(self):
        """The shell waits at its prompt, on a row of its own."""
        rows = [row for row in self.rows() if row]
        return bool(rows) and rows[-1] == self.PROMPT.rstrip()
