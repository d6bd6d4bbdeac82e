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
    if result.testsRun > 0 and len(result.skipped) == result.testsRun:
        return ALL_SKIPPED
    return 0


if __name__ == "__main__":
    sys.exit(main())
