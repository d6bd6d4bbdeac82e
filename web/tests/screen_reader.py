#!/usr/bin/python3
"""What a screen reader gets from the page, read through AT-SPI, the
interface that screen readers read on Linux, with the browser's default
settings and the page's: the focus where the page puts it at load, the
program's rows and counters as text, the status said once a change, the
language of each part.

    screen_reader.py --engine firefox|chromium --browser PATH --node PATH --site DIR --linux DIR

It runs the browser in a display of its own (Xvfb, with openbox to give
the window the keyboard), on a D-Bus session and an accessibility bus of
its own, types as a learner does (xdotool) and reads what the bus says.
The site is served by the other tests' server (serve.mjs, run by node).
Run with Debian's /usr/bin/python3, which has pyatspi.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SESSION_MARK = "SORTDEMO_SCREEN_READER_SESSION"
DEADLINE = 90  # seconds: a state that never comes fails the test


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", choices=["firefox", "chromium"], required=True)
    parser.add_argument("--browser", required=True)
    parser.add_argument("--node", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--linux", required=True, help="the Linux programs, one folder each")
    return parser.parse_args()


# --- The display and the session ----------------------------------------

def outside_session(args):
    """Starts the display, then this script again in a D-Bus session of its
    own; ends whatever that session started (its services are not our
    children: they are found by the mark in their environment)."""
    runtime = tempfile.mkdtemp(prefix="sortdemo-a11y-")
    os.chmod(runtime, 0o700)
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        number = display.readline().strip()
    mark = f"{os.getpid()}-{time.time_ns()}"
    env = dict(os.environ, DISPLAY=f":{number}", XDG_RUNTIME_DIR=runtime, TMPDIR=runtime, HOME=runtime, **{SESSION_MARK: mark})
    try:
        return subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=env,
                              ).returncode
    finally:
        end_marked(mark)
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(runtime, ignore_errors=True)


def end_marked(mark):
    for pid in os.listdir("/proc"):
        if not pid.isdigit() or int(pid) == os.getpid():
            continue
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if f"{SESSION_MARK}={mark}".encode() in environ.read().split(b"\0"):
                    os.kill(int(pid), signal.SIGKILL)
        except (OSError, ProcessLookupError):
            pass


# --- The site and the browser --------------------------------------------

def serve(node, site):
    """The site served on a port of its own; gives the server and its address."""
    server = subprocess.Popen([node, os.path.join(os.path.dirname(os.path.abspath(__file__)), "serve.mjs"), site, "0"],
                              stdout=subprocess.PIPE, text=True)
    said = server.stdout.readline()
    match = re.search(r" at (http://\S+?)/?$", said.strip())
    assert match, f"the server said: {said!r}"
    return server, match.group(1)


class Browser:
    """The browser on one page, in a fresh profile, with its tree on the bus."""

    def __init__(self, engine, path, url):
        self.profile = tempfile.mkdtemp(prefix="profile-")
        if engine == "firefox":
            command = [path, "--no-remote", "--new-instance", "--profile", self.profile, url]
        else:
            command = [path, "--force-renderer-accessibility", "--no-sandbox", "--no-first-run",
                       "--no-default-browser-check", "--disable-gpu", f"--user-data-dir={self.profile}", url]
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


# --- What the bus says ----------------------------------------------------

def children(node):
    try:
        return [child for child in node if child is not None]
    except Exception:  # a node gone as the page changes
        return []


def role(node):
    try:
        return node.getRoleName()
    except Exception:
        return ""


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ""


def whole_text(node):
    """A node's text with each of its children's in the place that its text
    marks for it (an object replacement character, as Firefox gives an
    element inside a paragraph)."""
    text = text_of(node)
    if "\ufffc" not in text:
        return text
    parts = iter(children(node))
    return "".join(whole_text(next(parts, None)) if char == "\ufffc" else char for char in text)


def find(node, wanted):
    """The nodes under `node` (itself too) for which wanted(node) holds."""
    found = []
    stack = [node]
    while stack:
        here = stack.pop()
        if wanted(here):
            found.append(here)
        stack.extend(reversed(children(here)))
    return found


def until(what, check, deadline=DEADLINE):
    """Waits for check() to give something true, letting the bus's events
    in meanwhile; gives it. Fails with `what` at the deadline."""
    from gi.repository import GLib
    end = time.monotonic() + deadline
    while True:
        got = check()
        if got:
            return got
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        time.sleep(0.05)


class Page:
    """The page as the bus shows it: its document, found by its title."""

    def __init__(self, pyatspi, title):
        self.pyatspi = pyatspi
        self.document = until(f'the document "{title}"', lambda: self._document(title))

    def _document(self, title):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            for document in find(app, lambda node: role(node) == "document web"):
                try:
                    if document.name == title:
                        return document
                except Exception:
                    pass
        return None

    def all(self, wanted):
        return find(self.document, wanted)

    def focused(self):
        focused = self.pyatspi.STATE_FOCUSED
        return self.all(lambda node: role(node) == "entry" and node.getState().contains(focused))

    def terminal_rows(self):
        """The terminal's rows, as its list gives them to a screen reader."""
        lists = self.all(lambda node: role(node) == "list" and len(children(node)) == 25)
        return [text_of(row).replace("\xa0", " ") for row in children(lists[0])] if lists else []

    def status(self):
        bars = self.all(lambda node: role(node) == "status bar" and text_of(node).strip() != "")
        return text_of(bars[0]) if bars else ""


def language_of(node):
    try:
        attributes, _, _ = node.queryText().getAttributeRun(0, True)  # with the defaults, where Firefox keeps the language
    except Exception:
        return None
    for attribute in attributes:
        name, _, value = attribute.partition(":")
        if name == "language":
            return value
    return None


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


# --- The checks -------------------------------------------------------------

def linux_rows(linux, name, seed, typed):
    """The rows with a number in them that the Linux program writes."""
    run = subprocess.run([os.path.join(linux, name, name), "--seed", str(seed)], input=typed.encode(), capture_output=True)
    text = run.stdout.decode()
    return [re.sub(r"\s+", " ", row).strip() for row in text.splitlines() if re.search(r"\d", row)]


def shellsort_heard(args, pyatspi, site):
    """shellsort 12 and Enter, the page as it opens: what the bus gives."""
    title = "shellsort: sorting demonstrations"
    browser = Browser(args.engine, args.browser, f"{site}/?program=shellsort&seed=1&lang=en")
    try:
        page = Page(pyatspi, title)
        until("the prompt in the terminal's rows", lambda: any("Вводите колличество" in row for row in page.terminal_rows()))
        until("the count's status", lambda: "waits for a count" in page.status())
        # The focus is in the terminal's entry, put there as the page loaded.
        focused = page.focused()
        assert [entry.name for entry in focused] == ["The program's terminal: type here"], [entry.name for entry in focused]

        # The status is said once for each change: typing the count changes
        # nothing in it.
        changes = []
        status_bar = page.all(lambda node: role(node) == "status bar" and text_of(node).strip() != "")[0]

        def heard(event):
            try:
                if event.source == status_bar or status_bar in ancestors(event.source):
                    changes.append(event.type)
            except Exception:
                pass

        pyatspi.Registry.registerEventListener(heard, "object:text-changed")
        for digit, shown in [("1", "1"), ("2", "12")]:
            key(digit)
            until(f"{shown} echoed", lambda: any(re.search(rf"вмассиве: +{shown}$", row.rstrip()) for row in page.terminal_rows()))
        assert changes == [], f"the status changed as the count was typed: {changes}"
        pyatspi.Registry.deregisterEventListener(heard, "object:text-changed")

        # After Enter, the sorted values and both counter lines are text
        # that a screen reader reads.
        key("Return")
        wanted = linux_rows(args.linux, "shellsort", 1, "12\n\n")
        counters = [row for row in wanted if "=" in row]
        assert len(counters) == 2, wanted
        spoken = lambda: " | ".join(re.sub(r"\s+", " ", row).strip() for row in page.terminal_rows())
        until(f"the rows {wanted} in the terminal's text", lambda: all(row in spoken() for row in wanted))
        until("the final wait's status", lambda: "waits for Enter" in page.status())

        # The program's output is marked Russian, the page's own words English.
        rows = page.all(lambda node: role(node) == "list item" and "Отсортированный" in text_of(node))
        assert rows and all(language_of(row) == "ru" for row in rows), [language_of(row) for row in rows]
        assert language_of(focused[0]) == "en", language_of(focused[0])
        assert language_of(status_bar) == "en", language_of(status_bar)
    finally:
        browser.close()


def watch_view_heard(args, pyatspi, site):
    """shellsort's sort watched, at step 5 of a lesson's link: the step's words and the bars as a slider"""
    browser = Browser(args.engine, args.browser, f"{site}/?program=shellsort&seed=1&count=12&watch&step=5&lang=en")
    try:
        page = Page(pyatspi, "shellsort: sorting demonstrations")
        said = until("the step's words", lambda: next((whole_text(node) for node in page.all(lambda node: text_of(node).startswith("line ") and "Step 5 of" in whole_text(node))), None))
        # The words hold the line's number and its text as the source has it,
        # the step's number and the counters.
        number = int(re.match(r"line (\d+):", said).group(1))
        with open(os.path.join(args.site, "sources", "shell_sort.cc"), encoding="utf-8") as source:
            line = source.read().splitlines()[number - 1].strip()
        assert f"; the line: {line}. Step 5 of " in said, (line, said)
        assert re.search(r"C = -?\d+, M = -?\d+\.$", said), said
        # The bars are a slider over the steps, named by the view's heading.
        sliders = page.all(lambda node: role(node) == "slider" and node.name == "The sort, step by step")
        assert len(sliders) == 1, [node.name for node in page.all(lambda node: role(node) == "slider")]
        assert sliders[0].queryValue().currentValue == 5, sliders[0].queryValue().currentValue
    finally:
        browser.close()


def ancestors(node):
    found = []
    try:
        parent = node.parent
        while parent is not None and len(found) < 50:
            found.append(parent)
            parent = parent.parent
    except Exception:
        pass
    return found


def inside_session(args):
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", "true"], check=True)
    window_manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    import pyatspi
    server, site = serve(args.node, args.site)
    failures = 0
    try:
        for check in [shellsort_heard, watch_view_heard]:
            try:
                check(args, pyatspi, site)
                print(f"ok - {args.engine}: {check.__doc__.strip()}")
            except AssertionError as error:
                failures += 1
                print(f"not ok - {args.engine}: {check.__doc__.strip()}\n  {error}")
    finally:
        server.terminate()
        server.wait()
        window_manager.terminate()
    return 1 if failures else 0


def main():
    args = arguments()
    return inside_session(args) if SESSION_MARK in os.environ else outside_session(args)


if __name__ == "__main__":
    sys.exit(main())
