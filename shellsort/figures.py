"""The rules that shellsort's figures obey, for the end-to-end tests
(tests/e2e/test_array_programs.py): figures is [C1, M1, C2, M2] of a run
of n values."""


def check(test, n, figures):
    # Sorted input: no move, and two comparisons for each of the 5n - 23
    # places that the five steps look at.
    if n >= 8:
        test.assertEqual(figures[2:], [10 * n - 46, 0])
