"""The rules that quicksort's figures obey, for the end-to-end tests
(tests/e2e/test_array_programs.py): figures is [C1, M1, C2, M2] of a run
of n values."""


def check(test, n, figures):
    # M sums left + right over the chain of last activations, which starts
    # with the whole range 1..n; every other term is positive too.
    test.assertGreaterEqual(figures[1], n + 1)
    test.assertGreaterEqual(figures[3], n + 1)
