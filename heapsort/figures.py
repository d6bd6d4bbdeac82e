"""The rules that heapsort's figures obey, for the end-to-end tests
(tests/e2e/test_array_programs.py): figures is [C1, M1, C2, M2] of a run
of n values."""


def check(test, n, figures):
    # C: one per parent sifted and one per pass; M adds one step at least
    # and one per level below it at most for each sift.
    passes = max(n - 1, 1)
    parents = sum(last // 2 for last in range(2, n + 1))
    most_steps = 0
    for last in range(2, n + 1):
        for s in range(1, last // 2 + 1):
            below = 2 * s
            while below <= last:
                most_steps += 1
                below *= 2
    for c, m in (figures[0:2], figures[2:4]):
        test.assertEqual(c, parents + passes)
        test.assertGreaterEqual(m, 2 * parents + passes)
        test.assertLessEqual(m, most_steps + parents + passes)
