"""The figures that shellsort shows, for the end-to-end tests
(tests/e2e/test_array_programs.py): check(test, values, figures) holds the
figures [C1, M1, C2, M2] of a run on the values drawn to those that the
method makes, worked out here from the method alone."""


def sort(cells, n):
    """Shell sort of cells[1..n] with the steps 8, 7, 5, 2, 1, a chain's
    insertion ending at a sentinel cell of 0 below cells[1]: C one per move
    and two per value held and stored back, M one per move."""
    c = m = 0
    for h in (8, 7, 5, 2, 1):
        for i in range(h + 1, n + 1):
            x = cells[i]
            j = i - h
            while cells.get(j, 0) > x:
                cells[j + h] = cells[j]
                j -= h
                c += 1
                m += 1
            cells[j + h] = x
            c += 2
    return c, m


def figures_of(values):
    cells = dict(enumerate(values, start=1))
    return [*sort(cells, len(values)), *sort(cells, len(values))]


def check(test, values, figures):
    test.assertEqual(figures, figures_of(values))
    # Sorted input: no move, and two comparisons for each of the 5n - 23
    # places that the five steps look at.
    if len(values) >= 8:
        test.assertEqual(figures[2:], [10 * len(values) - 46, 0])
