"""Writes seed inputs for one program into the corpus of the whole-program
fuzz target (fuzz/program_corpus), each named as libFuzzer names its inputs
(the SHA-1 of its bytes), so that the corpus replayed in every test build
and every fuzzing run starts from the program's main paths: a few counts,
typed through a pipe and on a terminal's keyboard, each run watched step by
step and unwatched.

    python3 fuzz/seed_inputs.py INDEX

INDEX is the program's place among the declared programs, from 0, in the
order of programs.json (the first byte of an input, program_fuzz.cc). An
input is the program byte, the mode byte (bit 0: a terminal keyboard; bit 6:
the first run's sorts watched), the number of key bytes, the limits byte,
the keys, then the values to draw."""

import hashlib
import sys
from pathlib import Path

CORPUS = Path(__file__).resolve().parent / "program_corpus"
COUNTS = (0, 1, 2, 3, 7, 10, 33)
TERMINAL_KEYBOARD = 1
WATCHED = 64


def inputs(index):
    for count in COUNTS:
        keys = f"{count}\n\n".encode()
        # Values with ties and both orders: the program takes each modulo
        # the range it draws from.
        values = bytes((i * 37 + 11) % 256 if i % 3 else 5 for i in range(count))
        for mode in (0, TERMINAL_KEYBOARD, WATCHED, WATCHED | TERMINAL_KEYBOARD):
            yield bytes([index, mode, len(keys), 0]) + keys + values


def main():
    if len(sys.argv) != 2 or not sys.argv[1].isdigit():
        sys.exit(__doc__)
    made = 0
    for data in inputs(int(sys.argv[1])):
        path = CORPUS / hashlib.sha1(data).hexdigest()
        if not path.exists():
            path.write_bytes(data)
            made += 1
    print(f"{made} new inputs in {CORPUS}")


if __name__ == "__main__":
    main()
