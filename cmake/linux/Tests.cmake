# SPDX-License-Identifier: MIT
# Linux: included by tests/ before its folders. The Qt tests run offscreen; the tests of the
# session's Linux room, the end-to-end suite and the package's checks are Linux's own.
set(qt_test_platform offscreen)
set(qt_test_timeout 120)
set(KRESLITKO_PLATFORM_TEST_FOLDERS session e2e package)

# One CTest test per GoogleTest case, listed by running the program after it is built.
function(kreslitko_add_gtest target)
    gtest_discover_tests(${target} PROPERTIES LABELS core TIMEOUT 60)
endfunction()

# Called last in a folder of test programs: they run as they are.
function(kreslitko_platform_test_programs)
endfunction()
