"""Runs one test module with unittest, as ctest calls it: exit status 0 when
its tests passed, 1 when one failed, and 77 (which ctest reports as
skipped) when every one of them was skipped, so that a module that checks
nothing in this build does not show as passed.

    python3 run_module.py test_leak_check
"""

import sys
import unittest

ALL_SKIPPED = 77


def main():
    suite = unittest.defaultTestLoader.loadTestsFromName(sys.argv[1])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    # A skipped subtest is listed on its own; its test counts once.
    skipped = {getattr(test, "test_case", test).id() for test, _ in result.skipped}
    if result.testsRun > 0 and len(skipped) == result.testsRun:
        return ALL_SKIPPED
    return 0


if __name__ == "__main__":
    sys.exit(main())
