"""No way out leaves the terminal changed or the program stuck: memory that
runs out at any limit, Ctrl-Z right after the last Enter, Ctrl-C against a
terminal that has stopped reading, few descriptors, a terminal that is not
the controlling one, the signals that end a program, and SIGHUP that the
caller ignored. Each on a pty of its own; a race is run many times in one
test."""

import os
import resource
import signal
import termios
import time
import unittest

from harness import PROGRAMS, PROMPTS, UNDER_SANITIZER, WITH_COVERAGE, PtyRun, program



def limit(kind, value):
    """A function for before_exec that sets one resource limit."""
    return lambda: resource.setrlimit(kind, (value, value))


class MemoryThatRunsOut(unittest.TestCase):
    @unittest.skipIf(UNDER_SANITIZER, "the sanitizers reserve more address space than any limit here")
    @unittest.skipIf(WITH_COVERAGE, "the profile that each run writes needs memory of its own")
    def test_every_limit_ends_with_203_and_the_terminal_as_it_was(self):
        # Just above the lowest limit at which the program starts at all,
        # memory runs out in every part of a run: the cells, the run-time's
        # own needs, the exception that a failed allocation would throw.
        def run_at(kib):
            run = PtyRun("listsort", {"TERM": "xterm"}, limit(resource.RLIMIT_AS, kib * 1024))
            try:
                before = run.settings()
                run.type(b"30000\r\r")
                status = run.status(timeout=20)
                return status, run.settings() == before, run.output
            finally:
                run.close()

        low, high = 1024, 65536  # KiB: too little to start, enough to finish
        while high - low > 8:
            middle = (low + high) // 2
            low, high = (middle, high) if run_at(middle)[0] == 127 else (low, middle)
        statuses = {}
        for kib in range(high, high + 400, 4):
            status, restored, output = run_at(kib)
            statuses.setdefault(status, []).append(kib)
            self.assertTrue(restored, f"{kib} KiB: status {status}, {output[-200:]}")
            self.assertIn(status, (0, 127, 203), f"{kib} KiB: {output[-200:]}")
            if status == 203:
                self.assertRegex(output, rb"Runtime error 203 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n$")
        self.assertIn(203, statuses, statuses)


class CtrlZAfterTheLastEnter(unittest.TestCase):
    def test_the_terminal_is_given_back_however_close_the_two_come(self):
        # Ctrl-Z comes the moment the final Enter's echo is out, when the
        # program is on its way out and may have given the terminal back
        # already. (Without a shell's job control the stop itself is
        # discarded, and only its handler runs.)
        changed = []
        for attempt in range(100):
            run = PtyRun("heapsort", {"TERM": "xterm"})
            try:
                before = run.settings()
                self.assertTrue(run.wait_for(PROMPTS["heapsort"].encode()))
                run.type(b"3\r")
                self.assertTrue(run.wait_for(b"C=  4; M=  ", timeout=5))
                run.read_for(0.02)
                shown = len(run.output)
                run.type(b"\r")
                while b"\r\n" not in run.output[shown:]:
                    run.read_for(0.0005)
                run.type(b"\x1a")
                self.assertEqual(run.status(timeout=5), 0, run.output)
                if run.settings() != before:
                    changed.append(attempt)
            finally:
                run.close()
        self.assertEqual(changed, [])


class CtrlCWhileTheTerminalDoesNotRead(unittest.TestCase):
    def test_ends_with_255_at_once(self):
        # listsort's long trace fills the terminal, whose other end then
        # stops reading, as a window being dragged does.
        run = PtyRun("listsort", {"TERM": "xterm"})
        try:
            self.assertTrue(run.wait_for(PROMPTS["listsort"].encode()))
            run.type(b"32767\r")
            time.sleep(0.5)  # the output is stuck in a write by now
            run.type(b"\x03")
            self.assertEqual(run.status(timeout=5, reading=False), 255)
        finally:
            run.close()


class FewDescriptors(unittest.TestCase):
    @unittest.skipIf(WITH_COVERAGE, "the profile that each run writes needs a descriptor of its own")
    def test_ctrl_c_behind_a_key_with_no_descriptor_to_spare(self):
        # Four descriptors: the three standard ones and one more, which the
        # second description of standard input takes, so that the pipe of
        # the Ctrl-C handler cannot be made; the library presses Ctrl-C just
        # before the key that the wait found is read.
        library = os.environ.get("SORTDEMO_CTRL_C_LIBRARY", "")
        self.assertTrue(os.path.exists(library), library)
        env = {"TERM": "xterm", "LD_PRELOAD": library}

        def few_descriptors():
            os.closerange(3, 1024)
            resource.setrlimit(resource.RLIMIT_NOFILE, (4, 4))

        if UNDER_SANITIZER:
            # The sanitizers need descriptors of their own to start.
            self.skipTest("the sanitizers' run-time needs more descriptors")
        for name in PROGRAMS:
            with self.subTest(program=name):
                run = PtyRun(name, env, few_descriptors)
                try:
                    self.assertTrue(run.wait_for(PROMPTS[name].encode()), run.output)
                    run.type(b"1")
                    self.assertEqual(run.status(timeout=5), 255, run.output)
                    self.assertTrue(run.output.endswith(b"^C\r\n"), run.output)
                finally:
                    run.close()


class NotTheControllingTerminal(unittest.TestCase):
    def test_the_terminal_keeps_its_own_echo_and_every_text_shows_once(self):
        # Standard input and output on a pty that the program's session does
        # not own (setsid, then the pty inherited rather than opened).
        master, slave = os.openpty()
        path = program("shellsort")
        pid = os.fork()
        if pid == 0:
            try:
                os.setsid()
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                os.execve(path, [path], dict(os.environ, TERM="xterm"))
            finally:
                os._exit(127)
        os.close(slave)
        output = b""

        def read_until(text, timeout=10):
            nonlocal output
            deadline = time.monotonic() + timeout
            while text not in output and time.monotonic() < deadline:
                try:
                    output += os.read(master, 65536)
                except OSError:
                    break
            return text in output

        try:
            self.assertTrue(read_until(PROMPTS["shellsort"].encode()))
            os.write(master, b"12\r")
            self.assertTrue(read_until("Несортированный".encode()))
            os.write(master, b"\r")
            _, status = os.waitpid(pid, 0)
            pid = None
            read_until(b"\0", timeout=0.2)
            self.assertEqual(os.waitstatus_to_exitcode(status), 0)
            shown = output.decode("utf-8")
            # The terminal's echo of the line, the dialogue's empty row, the title.
            after_prompt = "12\r\n\r\n" + " " * 35 + "Несортированный"
            self.assertIn(PROMPTS["shellsort"] + after_prompt, shown, shown[:400])
        finally:
            if pid is not None:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            os.close(master)


class EndingSignals(unittest.TestCase):
    def test_each_ends_the_program_by_itself_with_the_terminal_as_it_was(self):
        # The settings of a new pty, as the program finds its own.
        master, slave = os.openpty()
        found = termios.tcgetattr(slave)
        os.close(master)
        os.close(slave)
        no_core = limit(resource.RLIMIT_CORE, 0)
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
            for name in PROGRAMS:
                run = PtyRun(name, {"TERM": "xterm"}, no_core)
                try:
                    self.assertTrue(run.wait_for(PROMPTS[name].encode()), name)
                    os.kill(run.pid, sig)
                    self.assertEqual(run.status(timeout=5), -sig, f"{name}, {sig.name}")
                    self.assertEqual(run.settings(), found, f"{name}, {sig.name}")
                finally:
                    run.close()


class IgnoredHangUp(unittest.TestCase):
    def test_sighup_that_the_caller_ignored_stays_ignored(self):
        # As under nohup: the hang-up does not end the program.
        run = PtyRun("quicksort", {"TERM": "xterm"},
                     lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
        try:
            before = run.settings()
            self.assertTrue(run.wait_for(PROMPTS["quicksort"].encode()))
            os.kill(run.pid, signal.SIGHUP)
            self.assertIsNone(run.status(timeout=0.5))
            run.type(b"5\r")
            self.assertTrue(run.wait_for(b"M=   ", timeout=5))
            run.type(b"\r")
            self.assertEqual(run.status(timeout=5), 0)
            self.assertEqual(run.settings(), before)
        finally:
            run.close()


if __name__ == "__main__":
    unittest.main()
