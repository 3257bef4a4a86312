# SPDX-License-Identifier: MIT
# Windows: included by tests/ before its folders. Every test program runs under Wine (the
# emulator set here), with Qt's real windows platform, as Qt for Windows has no
# offscreen one: the windows go on the X server of the test's own that run_under_wine.py starts.
# The end-to-end suite and the package's checks are those of tests/windows.
set(qt_test_platform windows)
# Above run_under_wine.py's own bound, so that it reports a hang itself.
set(qt_test_timeout 300)
set(qt_test_platform_environment KRESLITKO_QTEST_LOG=set:1)
set(KRESLITKO_PLATFORM_TEST_FOLDERS windows)

# Each program in a copy of one prefix that tests/windows makes first and removes last.
set(wine_template ${CMAKE_CURRENT_BINARY_DIR}/windows/wine-prefix)
set(wine_runner ${KRESLITKO_SUITE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/windows/run_under_wine.py
    --template ${wine_template})
set(dll_folder_options "")
foreach(folder IN LISTS KRESLITKO_WINDOWS_DLL_FOLDERS)
    list(APPEND dll_folder_options --dll-folder=${folder})
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_runner} ${dll_folder_options})

# Each test program runs once: listing its GoogleTest cases would start Wine at build time, and
# every case a Wine of its own.
function(kreslitko_add_gtest target)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS core TIMEOUT 300)
endfunction()

# Called last in a folder of test programs: under Wine, each needs the prefix that its copy is
# made from.
function(kreslitko_platform_test_programs)
    get_property(programs DIRECTORY PROPERTY TESTS)
    set_tests_properties(${programs} PROPERTIES FIXTURES_REQUIRED wine_prefix)
endfunction()
