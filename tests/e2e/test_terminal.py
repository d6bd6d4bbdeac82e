"""The programs in a real terminal as a person has it: an interactive shell
in a tmux pane, a command line typed at its prompt, the program in a pipe
with a pager or cat, stopped and resumed, in a narrow pane, and the shell's
own input after the program ended."""

import re
import unittest

from harness import ShellPane

# The prompts as tmux shows them, trailing blanks removed.
SHELLSORT = "       Вводите колличество эллемнетов вмассиве:"
QUICKSORT = "Введите количество элементов в массиве:"
HEAPSORT = "       Вводите колличество эллемнетов вмассиве:"
LISTSORT = " " * 20 + "Введите количество элементов в массиве="
# shellsort's last row for 12 values: sorted input of n values takes 10n - 46 comparisons.
SHELLSORT_12_DONE = " Отсортированный массив - \u0421= 74;      М = 0"
# quicksort's last row, where it waits for the final Enter without a line end.
QUICKSORT_DONE = r"Сортированный массив - +C= +\d+ +M= +\d+"
SHELL = "$"


def row(text):
    """A screen row that must read exactly `text`."""
    return re.escape(text)


# Each case: a command line typed at the shell's prompt, then steps. A step
# types keys (a tuple of key names) or pastes text (a string), then waits
# until the screen holds the given rows one below the other (regular
# expressions over whole rows). Every case ends back at the shell's prompt.
CASES = [
    ("a pager gets the program's output and the terminal back as it was",
     80, "shellsort | less", [
         ((), []),
         # Typed ahead: the pager reads no keys before its first screen.
         ("5\n\n", [row("(END)")]),
         (("q",), [row(SHELL)]),
     ]),
    ("into cat the count shows as it is typed",
     80, "quicksort | cat", [
         ((), [row(QUICKSORT)]),
         (("4", "1"), [row(QUICKSORT + "  41")]),
         (("Enter",), [row(QUICKSORT + "  41"), row("41")]),
         (("Enter",), [row(SHELL)]),
     ]),
    ("what is pasted after the final Enter is left to the shell",
     80, "heapsort", [
         ((), [row(HEAPSORT)]),
         ("5\n\necho HELLO\n", [row("$ echo HELLO"), row("HELLO"), row(SHELL)]),
     ]),
    ("after Ctrl-Z and fg the row is drawn again and typing goes on",
     80, "shellsort", [
         ((), [row(SHELLSORT)]),
         (("1", "C-z"), [row(SHELLSORT + "   1"), r"\[1\]\+ +Stopped +shellsort"]),
         (("fg", "Enter"), [row("$ fg"), row("shellsort"), row(SHELLSORT + "   1")]),
         (("2",), [row("shellsort"), row(SHELLSORT + "   12")]),
         (("Enter",), [row(SHELLSORT_12_DONE)]),
         (("Enter",), [row(SHELL)]),
     ]),
    ("in 60 columns Backspace erases across the terminal's fold",
     60, "listsort", [
         ((), [row(LISTSORT)]),
         # 25 digits: the row of 80 folds after 60, its line end comes after 80.
         (("00000000000000003", "99999999"),
          [row(LISTSORT), row("00000000000000003999"), row("99999")]),
         (("BSpace",) * 8, [row(LISTSORT), row("00000000000000003"), ""]),
         # The count read is what the screen shows: 3 values.
         (("Enter",), [row(LISTSORT), row("00000000000000003"), r"( {6}\d\d){3}"]),
         (("Enter",), [row(SHELL)]),
     ]),
    ("end of input at the final wait leaves the prompt on a row of its own",
     80, "printf 7 | quicksort", [
         ((), [QUICKSORT_DONE, row(SHELL)]),
     ]),
    ("Ctrl-D at the final wait leaves the prompt on a row of its own",
     80, "quicksort", [
         ((), [row(QUICKSORT)]),
         (("3", "Enter"), [QUICKSORT_DONE]),
         (("C-d",), [QUICKSORT_DONE, row(SHELL)]),
     ]),
    ("Ctrl-C with standard input a pipe shows ^C once and gives 255",
     # The writer ignores Ctrl-C, so the shell goes on to show the status.
     80, "(trap '' INT; sleep 3; echo 3) | shellsort; echo status $?", [
         ((), [row(SHELLSORT)]),
         (("C-c",), [row(SHELLSORT + "   ^C"), row("status 255"), row(SHELL)]),
     ]),
]


def holds(rows, expected):
    """`expected` matches consecutive rows of the screen somewhere."""
    for top in range(len(rows) - len(expected) + 1):
        if all(re.fullmatch(pattern, rows[top + i]) for i, pattern in enumerate(expected)):
            return True
    return False


class AtTheShell(unittest.TestCase):
    def test_cases(self):
        for name, width, command, steps in CASES:
            with self.subTest(name), ShellPane(width=width) as pane:
                pane.send("stty -g >b", "Enter")
                pane.send(command, "Enter")
                for keys, expected in steps:
                    if isinstance(keys, str):
                        pane.paste(keys)
                    else:
                        pane.send(*keys)
                    pane.wait_until(lambda: holds(pane.rows(), expected))
                pane.wait_until(pane.at_prompt)
                pane.send("stty -g >a", "Enter")
                self.assertTrue(pane.settings_kept())
                pane.send("echo OK$((6*7))", "Enter")
                pane.wait_until(lambda: holds(pane.rows(), [row("OK42"), row(SHELL)]))


if __name__ == "__main__":
    unittest.main()
