"""Terminal manners: what the programs write on a terminal that cannot move
its cursor, the line ends a typescript records, Backspace in a narrow and a
resized pane, Ctrl-C right behind a key and against a reader that has
stopped reading, a job ended in the background, and output into a file that
reaches its size limit."""

import fcntl
import os
import pty
import resource
import select
import signal
import struct
import subprocess
import tempfile
import termios
import time
import unittest

from harness import PROGRAMS, PROMPTS, UNDER_SANITIZER, WITH_COVERAGE, PtyRun, ShellPane, program, run_piped


class PlainTerminal(unittest.TestCase):
    def test_a_dumb_terminal_gets_no_escape_sequence_and_every_text_once(self):
        for name in PROGRAMS:
            for term in ("dumb", "emacs"):
                with self.subTest(program=name, term=term):
                    run = PtyRun(name, {"TERM": term})
                    try:
                        prompt = PROMPTS[name].encode()
                        self.assertTrue(run.wait_for(prompt))
                        # The terminal's own editing: 12, Backspace, 3.
                        run.type(b"12\x7f3\n")
                        run.read_for(0.3)
                        run.type(b"\n")
                        self.assertEqual(run.status(), 0)
                        self.assertNotIn(b"\x1b", run.output)
                        self.assertEqual(run.output.count(prompt), 1)
                        # The pty echoed the line, Backspace as "\b \b"; the
                        # program wrote it no second time.
                        self.assertEqual(run.output.count(b"12\b \b3\r\n"), 1, run.output)
                    finally:
                        run.close()

    def test_ctrl_c_on_a_dumb_terminal_shows_caret_c_once_and_gives_255(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                run = PtyRun(name, {"TERM": "dumb"})
                try:
                    self.assertTrue(run.wait_for(PROMPTS[name].encode()))
                    run.type(b"12\x03")
                    self.assertEqual(run.status(), 255)
                    self.assertEqual(run.output.count(b"^C"), 1, run.output)
                    self.assertTrue(run.output.endswith(b"^C\r\n"), run.output)
                finally:
                    run.close()


class LineEnds(unittest.TestCase):
    def test_a_terminal_receives_each_line_end_as_one_cr_lf(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                run = PtyRun(name, {"TERM": "xterm"})
                try:
                    self.assertTrue(run.wait_for(PROMPTS[name].encode()))
                    run.type(b"25\r")
                    run.read_for(0.3)
                    run.type(b"\r")
                    self.assertEqual(run.status(), 0)
                    self.assertNotIn(b"\r\r\n", run.output)
                    self.assertGreater(run.output.count(b"\r\n"), 5)
                    self.assertEqual(run.output.count(b"\n"), run.output.count(b"\r\n"))
                finally:
                    run.close()


class Interrupt(unittest.TestCase):
    def test_ctrl_c_right_behind_a_key_ends_the_program_at_once(self):
        # The terminal discards "12" when Ctrl-C comes; the program must not
        # then wait in a read for the input that was there a moment before.
        for attempt in range(60):
            run = PtyRun("shellsort", {"TERM": "xterm"})
            try:
                self.assertTrue(run.wait_for(PROMPTS["shellsort"].encode()))
                run.type(b"12")
                run.type(b"\x03")
                self.assertEqual(run.status(timeout=2), 255, f"attempt {attempt}: {run.output}")
            finally:
                run.close()


    def test_ctrl_c_just_before_the_read_of_a_key_ends_the_program_at_once(self):
        # The preloaded library presses Ctrl-C in the very moment the race
        # needs: the wait has seen the "1", which the terminal then discards
        # before the program reads it.
        library = os.environ.get("SORTDEMO_CTRL_C_LIBRARY", "")
        self.assertTrue(os.path.exists(library), library)
        env = {"TERM": "xterm", "LD_PRELOAD": library}
        if UNDER_SANITIZER:
            env["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
        for name in PROGRAMS:
            with self.subTest(program=name):
                run = PtyRun(name, env)
                try:
                    self.assertTrue(run.wait_for(PROMPTS[name].encode()))
                    run.type(b"1")
                    self.assertEqual(run.status(timeout=5), 255, run.output)
                    self.assertTrue(run.output.endswith(b"^C\r\n"), run.output)
                finally:
                    run.close()

    def test_ctrl_c_ends_the_program_while_its_reader_has_stopped_reading(self):
        # listsort's long transcript into a pipe that nobody reads: the
        # program waits in a write until Ctrl-C, and then drops what the
        # reader does not take instead of waiting for it.
        with subprocess.Popen([program("listsort")], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE) as process:
            try:
                process.stdin.write(b"32767\n\n")
                process.stdin.flush()
                self.assertTrue(self.waits_in_a_write(process.pid))
                process.send_signal(signal.SIGINT)
                self.assertEqual(process.wait(timeout=10), 255)
            finally:
                process.kill()

    @staticmethod
    def waits_in_a_write(pid, timeout=10):
        """Whether the process comes to wait in write(2) on a full pipe."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                with open(f"/proc/{pid}/wchan") as wchan:
                    # pipe_write, anon_pipe_write, pipe_wait_writable: by kernel
                    if "pipe_w" in wchan.read():
                        return True
            except OSError:
                pass
            time.sleep(0.02)
        return False


class BackgroundJob(unittest.TestCase):
    def test_a_job_ended_in_the_background_ends_and_does_not_stop(self):
        # Ctrl-Z, then bg: the program runs on in the background; SIGTERM
        # then ends it, although putting the terminal back from the
        # background would otherwise stop it (SIGTTOU).
        with ShellPane() as pane:
            pane.send("shellsort", "Enter")
            pane.wait_for_text("вмассиве:")
            pane.send("C-z")
            pane.wait_for_text("Stopped")
            pane.send("bg", "Enter")
            pane.wait_until(pane.at_prompt)
            pane.send("kill -TERM %1; sleep 0.5; jobs -l; echo listed-$((1 + 1))", "Enter")
            pane.wait_for_text("listed-2")
            shown = "\n".join(pane.rows())
            self.assertIn("Terminated", shown)
            self.assertNotIn("Stopped (tty output)", shown)


TIME_NS = "1767225600123456789"


def still_clock():
    """What a program's environment needs for its clock to stand still at
    TIME_NS, so that two runs draw the same values."""
    library = os.environ.get("SORTDEMO_STILL_CLOCK", "")
    if not os.path.exists(library):
        raise AssertionError(f"no still clock library: {library!r}")
    env = {"LD_PRELOAD": library, "STILL_CLOCK_NS": TIME_NS}
    if UNDER_SANITIZER:
        env["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
    return env


def sleeps(pid):
    """Whether the process sleeps: past its prompt a program does so only in
    a write that the terminal has no room for, or at its final wait."""
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()[0] == "S"


class StopDuringOutput(unittest.TestCase):
    """listsort's longest run in an interactive bash on a pty, stopped with
    Ctrl-Z three times while its output is under way, each time in the
    middle of a write that waits for the terminal (the reader pauses, as a
    terminal busy drawing does), and brought back with fg."""

    STOPS = 3

    def run_stopped(self):
        """The program's bytes between the stops: what it wrote before the
        first stop, after each fg and to its end, the shell's lines left
        out."""
        directory = tempfile.mkdtemp(prefix="sortdemo-stop-")
        rc = os.path.join(directory, "rc")
        with open(rc, "w") as f:
            f.write("PS1='$ '\nHISTFILE=/dev/null\n")
        pid, fd = pty.fork()
        if pid == 0:
            try:
                os.chdir(directory)
                os.execve("/bin/bash", ["bash", "--noprofile", "--rcfile", rc, "-i"],
                          dict(os.environ, TERM="xterm"))
            finally:
                os._exit(127)
        output = bytearray()

        # One read at a time, so that the reader stops close to where it
        # means to.
        def read_once():
            if select.select([fd], [], [], 0.01)[0]:
                try:
                    output.extend(os.read(fd, 4096))
                except OSError:
                    pass

        def read_until(text, start=0, timeout=20):
            deadline = time.monotonic() + timeout
            while output.find(text, start) < 0 and time.monotonic() < deadline:
                read_once()
            return output.find(text, start) >= 0

        def wait_until(condition, timeout=20):
            deadline = time.monotonic() + timeout
            while not condition() and time.monotonic() < deadline:
                time.sleep(0.01)
            return condition()

        try:
            self.assertTrue(read_until(b"$ "))
            command = " ".join([*(f"{k}={v}" for k, v in still_clock().items()), program("listsort")]).encode()
            os.write(fd, command + b"\r")
            self.assertTrue(read_until(PROMPTS["listsort"].encode()))
            with open(f"/proc/{pid}/task/{pid}/children") as children:
                child = int(children.read().split()[0])
            os.write(fd, b"32767\r")
            segments, since = [], 0
            for _ in range(self.STOPS):
                goal = len(output) + 150_000
                deadline = time.monotonic() + 20
                while len(output) < goal and time.monotonic() < deadline:
                    read_once()
                self.assertGreaterEqual(len(output), goal, bytes(output[-300:]))
                self.assertTrue(wait_until(lambda: sleeps(child)), "the program waits for the terminal")
                os.write(fd, b"\x1a")
                self.assertTrue(read_until(b"[1]+  Stopped", since), bytes(output[-300:]))
                stopped_at = output.rindex(b"\r\n[1]+  Stopped")  # bash ends the row first
                segments.append(bytes(output[since:stopped_at]))
                self.assertTrue(read_until(b"$ ", stopped_at))
                os.write(fd, b"fg\r")
                # bash's echo of fg, then the command it resumes.
                self.assertTrue(read_until(b"fg\r\n", stopped_at))
                fg_at = output.index(b"fg\r\n", stopped_at)
                self.assertTrue(read_until(command + b"\r\n", fg_at))
                since = output.index(command + b"\r\n", fg_at) + len(command) + 2
                self.assertTrue(read_until(b"\n", since))  # the program writes again
            os.write(fd, b"\r")  # its final wait, once all is shown
            self.assertTrue(read_until(b"$ ", since, timeout=60), bytes(output[-300:]))
            segments.append(bytes(output[since:output.rindex(b"\r\n", since, output.index(b"$ ", since)) + 2]))
            os.write(fd, b"exit\r")
        finally:
            try:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
            os.close(fd)
        return segments

    def test_after_fg_the_trace_goes_on_where_the_terminal_is_and_every_value_arrives(self):
        segments = self.run_stopped()
        # The trace as a reader reads it. A segment that begins by clearing
        # the row ("\r\x1b[J") draws the row that the stop cut short again
        # from its start; one that does not begins a row, after a row that
        # must then be whole (bash's line end ended it on the screen).
        redraw = b"\r\x1b[J"
        shown = segments[0]
        for number, segment in enumerate(segments[1:], start=1):
            cut_row = shown[shown.rfind(b"\n") + 1:]
            if segment.startswith(redraw):
                shown = shown[:len(shown) - len(cut_row)] + segment[len(redraw):]
            else:
                self.assertIn(len(cut_row.decode()), (0, 80),
                              f"after stop {number}: a row cut short and not drawn again: {cut_row!r}")
                shown += (b"\r\n" if cut_row else b"") + segment
            self.assertNotIn(redraw, segment[len(redraw):], f"after stop {number}: a row drawn again later")
        # Row for row what the same run writes into a pipe (the clock stands
        # still in both), from the row after the prompt's.
        rows = shown.decode("utf-8").replace("\r\n", "\n").split("\n")
        status, piped = run_piped("listsort", b"32767\n\n", env=dict(os.environ, **still_clock()))
        self.assertEqual(status, 0)
        expected = piped.decode("utf-8").split("\n")
        top = next(i for i, row in enumerate(rows) if PROMPTS["listsort"] in row)
        self.assertEqual(len(rows) - top, len(expected), "rows after the prompt's")
        for number, (row, wanted) in enumerate(zip(rows[top + 1:], expected[1:]), start=1):
            self.assertEqual(row, wanted, f"row {number} after the prompt's")


class CtrlCDuringOutput(unittest.TestCase):
    # listsort's longest run on a pty whose reader pauses, so that output
    # waits in the terminal's queue when Ctrl-C comes. The terminal as the
    # user had it decides what becomes of that output: without NOFLSH it is
    # discarded, with NOFLSH it is still shown (the program itself sets
    # NOFLSH while it runs, so that a stop discards none of its output, and
    # discards at Ctrl-C in the terminal's place). Both runs draw the same
    # values (the clock stands still), so the run's whole output, read with
    # no pause, says what the queue held.
    def started(self, before_exec=None):
        """listsort on a pty, given its largest count, once its first pass
        shows."""
        run = PtyRun("listsort", dict(still_clock(), TERM="xterm"), before_exec)
        self.assertTrue(run.wait_for(PROMPTS["listsort"].encode()))
        run.type(b"32767\r")
        self.assertTrue(run.wait_for(b"\r\n" * 2 + b" " * 6))
        return run

    def whole_output(self, length):
        """The first `length` bytes that the run writes, read with no pause."""
        run = self.started()
        try:
            while len(run.output) < length and run.status(timeout=0.05) is None:
                pass
            return run.output[:length]
        finally:
            run.close()

    def test_ctrl_c_ends_at_once_the_queue_goes_as_the_terminal_had_it_and_the_settings_are_as_found(self):
        for noflsh in (False, True):
            with self.subTest(noflsh=noflsh):
                def with_noflsh(settings):
                    settings[3] = settings[3] | termios.NOFLSH if noflsh else settings[3] & ~termios.NOFLSH
                    return settings

                master, slave = os.openpty()
                found = with_noflsh(termios.tcgetattr(slave))
                os.close(master)
                os.close(slave)
                run = self.started(lambda: termios.tcsetattr(0, termios.TCSANOW, with_noflsh(termios.tcgetattr(0))))
                try:
                    shown = len(run.output)
                    # The reader pauses until the program waits for room.
                    deadline = time.monotonic() + 10
                    while not sleeps(run.pid) and time.monotonic() < deadline:
                        time.sleep(0.01)
                    self.assertTrue(sleeps(run.pid), "the program waits for the terminal")
                    run.type(b"\x03")
                    self.assertEqual(run.status(timeout=5), 255)
                    self.assertTrue(run.output.endswith(b"^C\r\n"), run.output[-200:])
                    self.assertEqual(run.settings(), found)
                    # What came after the pause, against the same run's
                    # output read with no pause.
                    after = run.output[shown:-len(b"^C\r\n")]
                    whole = self.whole_output(len(run.output))
                    self.assertEqual(run.output[:shown], whole[:shown], "the same values in both runs")
                    wanted = "all that was queued is shown" if noflsh else "what was queued is discarded"
                    self.assertEqual(after == whole[shown:shown + len(after)], noflsh,
                                     f"{wanted}: {len(after)} bytes came after the pause")
                finally:
                    run.close()


class FileSizeLimit(unittest.TestCase):
    @unittest.skipIf(WITH_COVERAGE, "the limit would cut short the profile that the program writes")
    def test_output_beyond_the_limit_ends_with_101(self):
        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (1024, 1024))

        for name in PROGRAMS:
            with self.subTest(program=name), open(os.devnull, "wb") as _:
                path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"sortdemo-{os.getpid()}-{name}")
                try:
                    with open(path, "wb") as out:
                        completed = subprocess.run(
                            [program(name)], input=b"300\n\n", stdout=out,
                            preexec_fn=limit_file_size, timeout=30)
                    self.assertEqual(completed.returncode, 101)
                    self.assertEqual(os.path.getsize(path), 1024)
                finally:
                    os.unlink(path)


class NarrowPane(unittest.TestCase):
    LISTSORT = " " * 20 + "Введите количество элементов в массиве="

    def history(self, pane):
        return pane.history_size()

    def below_prompt(self, pane, count):
        """The `count` rows below the prompt's."""
        rows = pane.rows()
        top = next(i for i, r in enumerate(rows) if r.startswith(self.LISTSORT))
        return rows[top + 1:top + 1 + count]

    def resize(self, pane, width):
        """Resizes the pane, and waits until its terminal has the new width
        (tmux sets it a moment later), as it has by the time a person types."""
        pane.resize(width)

        def columns():
            with open(pane.tty, "rb") as tty:
                size = fcntl.ioctl(tty, termios.TIOCGWINSZ, b"\0" * 8)
            return struct.unpack("HHHH", size)[1] == width

        pane.wait_until(columns)

    def test_backspace_adds_nothing_to_the_scrollback_at_any_width(self):
        with ShellPane(width=60, height=10) as pane:
            pane.send("clear", "Enter")
            pane.wait_until(pane.at_prompt)
            pane.send("listsort", "Enter")
            pane.wait_for_text(self.LISTSORT)
            # 25 digits after a prompt of 60: the row of 80 folds after 60.
            pane.send("0000000000000000399999999")
            pane.wait_for_text("99999")
            before = self.history(pane)
            pane.send(*("BSpace",) * 3)
            pane.wait_until(lambda: self.below_prompt(pane, 2) == ["00000000000000003999", "99"])
            self.assertEqual(self.history(pane), before)
            # Resized while typing: the terminal folds the rows anew.
            self.resize(pane, 50)
            pane.send("BSpace")
            self.resize(pane, 80)
            pane.send("BSpace")
            # Back over the line end after the 80th column.
            pane.send("BSpace")
            edited = self.LISTSORT + " 0000000000000000399"
            pane.wait_until(lambda: edited in pane.rows())
            self.assertEqual(pane.rows()[pane.rows().index(edited) + 1:][:2], ["", ""])
            # A narrower pane folds the rows anew, which may take some back
            # from the scrollback; none is added.
            self.assertLessEqual(self.history(pane), before)
            # The count read is what the screen shows: 399 values.
            pane.send("Enter")
            pane.wait_until(lambda: any(r.startswith("      ") for r in pane.rows()[2:]), timeout=20)
            pane.send("Enter")
            pane.wait_until(pane.at_prompt)


if __name__ == "__main__":
    unittest.main()
