# SPDX-License-Identifier: MIT
# Builds everything the way Debian builds its packages (dpkg-buildflags): stack protector,
# fortified libc calls, format checks, full RELRO with immediate binding, and PIE.
# Include it after the KRESLITKO_SANITIZE option is set and before the first target.

include(CheckPIESupported)
check_pie_supported(OUTPUT_VARIABLE pie_message LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "The linker cannot make position-independent executables: ${pie_message}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Fortified calls need optimisation (glibc warns without it), and AddressSanitizer replaces
# the very functions that fortify checks, so the sanitized build leaves it out. -U first: some
# compilers predefine another level, and redefining it is a warning.
if(NOT KRESLITKO_SANITIZE)
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE>"
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
endif()
