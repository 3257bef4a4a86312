# SPDX-License-Identifier: MIT
# Builds everything with the hardening flags Debian builds its packages with on this release
# (dpkg-buildflags, every hardening feature on): stack protector, fortified libc calls, format
# checks, full RELRO with immediate binding, PIE, and what newer releases add (stack clash
# and control-flow protection). Include it after the KRESLITKO_SANITIZE option is set and
# before the first target.

# The folders the build ran in reach the binaries through __FILE__ and the debug information,
# and with them the build id: named relative to the tree, builds in any two folders give the
# same bytes. The build folder's map comes last, so that it wins for one inside the source tree.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

if(WIN32)
    # What MinGW-w64 offers of the same: the stack protector, and a PE image that is relocated
    # at random in the whole 64-bit space (ASLR with high entropy) and runs no data (DEP).
    # tests/windows/hardening.sh checks the binary.
    add_compile_options(-fstack-protector-strong)
    add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--high-entropy-va
        -Wl,--nxcompat)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(OUTPUT_VARIABLE pie_message LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "The linker cannot make position-independent executables: ${pie_message}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The tests ask dpkg-buildflags the same question to know what to expect of the binary.
set(KRESLITKO_DEB_BUILD_MAINT_OPTIONS hardening=+all)
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
set(buildflags_env DEB_BUILD_MAINT_OPTIONS=${KRESLITKO_DEB_BUILD_MAINT_OPTIONS})
if(CMAKE_CROSSCOMPILING)
    # The target's flags, not this machine's (-fcf-protection is x86 only); the package is the
    # target's architecture too.
    execute_process(
        COMMAND dpkg-architecture -t ${CMAKE_CXX_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
        OUTPUT_VARIABLE KRESLITKO_DEB_HOST_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND buildflags_env DEB_HOST_ARCH=${KRESLITKO_DEB_HOST_ARCH})
endif()

function(kreslitko_buildflags name out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${buildflags_env} ${DPKG_BUILDFLAGS} --get ${name}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

kreslitko_buildflags(CPPFLAGS cppflags)
kreslitko_buildflags(CXXFLAGS cxxflags)
kreslitko_buildflags(LDFLAGS ldflags)

# Fortified calls need optimisation (glibc warns without it), and AddressSanitizer replaces
# the very functions that fortify checks, so the sanitized build leaves it out. -U first: some
# compilers predefine another level, and redefining it is a warning.
set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
foreach(flag IN LISTS cppflags cxxflags)
    if(flag MATCHES "^-D_FORTIFY_SOURCE=")
        if(NOT KRESLITKO_SANITIZE)
            add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:${flag}>")
        endif()
    elseif(NOT flag MATCHES "^(-O|-g|-ffile-prefix-map=)")
        # Optimisation, debug information and source paths are the build type's choice.
        add_compile_options(${flag})
    endif()
endforeach()
add_link_options(${ldflags})
