"""What the four programs share: the command line, the count that is no
number, and Ctrl-C at the prompt, in one table over the programs."""

import re
import subprocess
import unittest

from harness import (DECLARED, ON_WINDOWS, PROGRAMS, PROMPTS, RUNTIME_ERROR, interrupted_at_prompt,
                     program, run_piped)


def mt19937_64_draws(seed, count, lowest, highest):
    """The values that a seed gives, worked out here from the standard's
    64-bit Mersenne Twister (std::mt19937_64) and a draw by rejection: each
    value lowest + (bits mod n) for the first 64 bits at or above 2^64 mod n."""
    mask = 2**64 - 1
    state = [seed & mask]
    for i in range(1, 312):
        state.append((6364136223846793005 * (state[-1] ^ (state[-1] >> 62)) + i) & mask)
    at = 312

    def bits():
        nonlocal at
        if at == 312:
            for i in range(312):
                y = (state[i] & ~0x7FFFFFFF & mask) | (state[(i + 1) % 312] & 0x7FFFFFFF)
                state[i] = state[(i + 156) % 312] ^ (y >> 1) ^ (0xB5026F5AA96619E9 if y & 1 else 0)
            at = 0
        y = state[at]
        at += 1
        y ^= (y >> 29) & 0x5555555555555555
        y ^= (y << 17) & 0x71D67FFFEDA60000
        y ^= (y << 37) & 0xFFF7EEE000000000
        y ^= y >> 43
        return y & mask

    n = highest - lowest + 1
    too_low = (2**64 - n) % n
    values = []
    for _ in range(count):
        drawn = bits()
        while drawn < too_low:
            drawn = bits()
        values.append(lowest + drawn % n)
    return values




class CommandLine(unittest.TestCase):
    def run_with(self, name, *arguments):
        completed = subprocess.run([program(name), *arguments], stdin=subprocess.DEVNULL,
                                   capture_output=True, timeout=30)
        return completed.returncode, completed.stdout.decode(), completed.stderr.decode()

    def test_help_and_version_answer_and_start_no_dialogue(self):
        helps = ["--help", "/?"] if ON_WINDOWS else ["--help"]
        for name in PROGRAMS:
            for asked in helps:
                with self.subTest(program=name, asked=asked):
                    status, out, err = self.run_with(name, asked)
                    self.assertEqual((status, err), (0, ""))
                    self.assertTrue(out.startswith(f"Usage: {name} ["), out)
                    self.assertIn("--version", out)
                    manual = f"{name}.txt" if ON_WINDOWS else f"man {name}"
                    self.assertIn(manual, out)
                    self.assertNotIn(PROMPTS[name].strip(), out)
            with self.subTest(program=name, asked="--version"):
                status, out, err = self.run_with(name, "--version")
                self.assertEqual((status, err), (0, ""))
                self.assertRegex(out, rf"^{name} \(sorting-demos\) \d+\.\d+\.\d+\r?\n$")

    def test_any_other_argument_is_refused_by_name_with_status_2(self):
        for name in PROGRAMS:
            for argument in ("-h", "--helps", "300", "", "/?" if not ON_WINDOWS else "-?"):
                with self.subTest(program=name, argument=argument):
                    status, out, err = self.run_with(name, argument)
                    self.assertEqual((status, out), (2, ""))
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertIn(f"'{argument}'", err)
                    self.assertTrue(err.startswith(f"{name}: "), err)

    def test_a_seed_draws_the_values_of_the_standard_engine_on_every_platform(self):
        for name in PROGRAMS:
            lowest, highest = DECLARED[name]["values"]
            for seed in (0, 7, 2**64 - 1):
                with self.subTest(program=name, seed=seed):
                    completed = subprocess.run([program(name), "--seed", str(seed)], input=b"12\n\n",
                                               capture_output=True, timeout=30)
                    self.assertEqual((completed.returncode, completed.stderr), (0, b""))
                    drawn = [int(n) for n in re.findall(rb"-?\d+", completed.stdout)[1:13]]
                    self.assertEqual(drawn, mt19937_64_draws(seed, 12, lowest, highest))
                    again = subprocess.run([program(name), "--seed", str(seed)], input=b"12\n\n",
                                           capture_output=True, timeout=30)
                    self.assertEqual(again.stdout, completed.stdout, "the same seed, the same run")

    def test_a_seed_that_is_no_whole_number_of_64_bits_is_refused_by_name_with_status_2(self):
        for name in PROGRAMS:
            for seed in ("x", "", "-1", "+1", " 7", "7 ", "0x10", "18446744073709551616", "1.5"):
                with self.subTest(program=name, seed=seed):
                    status, out, err = self.run_with(name, "--seed", seed)
                    self.assertEqual((status, out), (2, ""))
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertIn(f"the seed '{seed}' is no whole number", err)
            # With no seed, or more than one argument, it is an argument refused.
            for arguments in (["--seed"], ["--seed", "7", "8"]):
                with self.subTest(program=name, arguments=arguments):
                    status, out, err = self.run_with(name, *arguments)
                    self.assertEqual((status, out), (2, ""))
                    self.assertIn("unknown argument '--seed'", err)

    @unittest.skipIf(ON_WINDOWS, "a POSIX device")
    def test_help_that_cannot_be_written_ends_with_101(self):
        with open("/dev/full", "wb") as full:
            completed = subprocess.run([program("shellsort"), "--help"], stdout=full, timeout=30)
        self.assertEqual(completed.returncode, 101)


class CountThatIsNoNumber(unittest.TestCase):
    # Standard input, and the rows before the message: a word is echoed on the
    # prompt's row; empty and blank lines are waited past, each on a row.
    CASES = [
        (b"seven\n\n", ["{prompt}seven"]),
        (b"", ["{prompt}"]),
        (b"\n\n  \n", ["{prompt}", "", "  "]),
        (b"$ 7\n", ["{prompt}$ 7"]),
        (b"2147483648\n", ["{prompt}2147483648"]),
    ]

    def test_is_error_106_on_a_row_of_its_own(self):
        for name in PROGRAMS:
            for stdin, before in self.CASES:
                with self.subTest(program=name, stdin=stdin):
                    status, out = run_piped(name, stdin)
                    self.assertEqual(status, 106)
                    rows = out.decode("utf-8").split("\n")
                    expected = [row.format(prompt=PROMPTS[name]) for row in before]
                    self.assertEqual(rows[:len(before)], expected)
                    self.assertRegex(rows[len(before)], "^" + RUNTIME_ERROR.pattern + "$")
                    self.assertEqual(RUNTIME_ERROR.findall(rows[len(before)]), ["106"])
                    self.assertEqual(rows[len(before) + 1:], [""])


class CtrlCAtThePrompt(unittest.TestCase):
    def test_shows_caret_c_ends_with_255_and_restores_the_terminal(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                status, first_row, restored = interrupted_at_prompt(name, "4")
                self.assertEqual(status, 255)
                self.assertEqual(first_row, PROMPTS[name] + "4^C")
                self.assertTrue(restored)


if __name__ == "__main__":
    unittest.main()
