"""The figures that quicksort shows, for the end-to-end tests
(tests/e2e/test_array_programs.py): check(test, values, figures) holds the
figures [C1, M1, C2, M2] of a run on the values drawn to those that the
method makes, worked out here from the method alone."""


def int16(value):
    return (value + 32768) % 65536 - 32768


def sort(cells, left, right, counters):
    """Partition of cells[left..right] around the middle value, strict scans
    and an exchange where both stop. Each call starts the counters afresh
    and adds i + j to C and left + right to M as it returns, each as a
    16-bit value."""
    counters[:] = [0, 0]
    if left > right:
        return
    i, j = left, right
    pivot = cells[(left + right) // 2]
    while True:
        while cells[i] < pivot:
            i += 1
        while pivot < cells[j]:
            j -= 1
        if i <= j:
            cells[i], cells[j] = cells[j], cells[i]
            i += 1
            j -= 1
        if i > j:
            break
    if left < j:
        sort(cells, left, j, counters)
    if i < right:
        sort(cells, i, right, counters)
    counters[0] += int16(i + j)
    counters[1] += int16(left + right)


def figures_of(values):
    cells = dict(enumerate(values, start=1))
    first, second = [0, 0], [0, 0]
    sort(cells, 1, len(values), first)
    sort(cells, 1, len(values), second)
    return first + second


def check(test, values, figures):
    test.assertEqual(figures, figures_of(values))
    # M sums left + right over the chain of last activations, which starts
    # with the whole range 1..n; every other term is positive too.
    test.assertGreaterEqual(figures[1], len(values) + 1)
    test.assertGreaterEqual(figures[3], len(values) + 1)
