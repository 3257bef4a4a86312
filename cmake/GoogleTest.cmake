# SPDX-License-Identifier: MIT
# GoogleTest: the installed one, or when cross-compiling, one built for the target from the
# sources Debian's googletest package puts in /usr/src/googletest; nothing is downloaded.
if(CMAKE_CROSSCOMPILING)
    set(KRESLITKO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
        "GoogleTest's sources, built for the target when cross-compiling")
    if(NOT EXISTS ${KRESLITKO_GOOGLETEST_SOURCE}/CMakeLists.txt)
        message(FATAL_ERROR "No GoogleTest sources in ${KRESLITKO_GOOGLETEST_SOURCE}: install googletest")
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    # It defines GTest::gtest and GTest::gtest_main itself.
    add_subdirectory(${KRESLITKO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Its warnings are not ours to mend: at -O3, GCC 12 sees a false overlap in its strings.
    target_compile_options(gtest PRIVATE -Wno-error)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# One CTest test per GoogleTest case, listed by running the program after it is built. A cross
# build for Windows runs each program once instead: listing its cases would start Wine at
# build time, and every case a Wine of its own.
function(kreslitko_add_gtest target)
    if(WIN32)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES LABELS core TIMEOUT 300)
    else()
        gtest_discover_tests(${target} PROPERTIES LABELS core TIMEOUT 60)
    endif()
endfunction()
