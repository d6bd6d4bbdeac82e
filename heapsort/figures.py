"""The figures that heapsort shows, for the end-to-end tests
(tests/e2e/test_array_programs.py): check(test, values, figures) holds the
figures [C1, M1, C2, M2] of a run on the values drawn to those that the
method makes, worked out here from the method alone."""


def sort(cells, n):
    """On every pass a min-heap of cells[1..k] built anew from its last
    parent back to the root, then its root exchanged with cells[k]. M one
    per place looked at, one per value stored and one per pass; C one per
    sift and one per pass."""
    c = m = 0
    if n < 1:
        return c, m
    k = n
    while True:
        for s in range(k // 2, 0, -1):
            i, x, j = s, cells[s], 2 * s
            while j <= k:
                m += 1
                if j < k and cells[j + 1] < cells[j]:
                    j += 1
                if x <= cells[j]:
                    break
                cells[i] = cells[j]
                i, j = j, 2 * j
            cells[i] = x
            m += 1
            c += 1
        cells[1], cells[k] = cells[k], cells[1]
        k -= 1
        m += 1
        c += 1
        if k < 2:
            return c, m


def figures_of(values):
    cells = dict(enumerate(values, start=1))
    return [*sort(cells, len(values)), *sort(cells, len(values))]


def check(test, values, figures):
    test.assertEqual(figures, figures_of(values))
    # C: one per parent sifted and one per pass, whatever the values.
    n = len(values)
    parents = sum(last // 2 for last in range(2, n + 1))
    test.assertEqual(figures[0], parents + max(n - 1, 1))
