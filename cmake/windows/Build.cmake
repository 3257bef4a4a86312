# SPDX-License-Identifier: MIT
# Windows: the build's rules. Include it after the KRESLITKO_SANITIZE option is set and before
# the first target.

# The executable's icon, version resource and manifest are a resource script.
enable_language(RC)

# What MinGW-w64 offers of Debian's hardening: the stack protector, and a PE image that is relocated
# at random in the whole 64-bit space (ASLR with high entropy) and runs no data (DEP).
# tests/windows/hardening.sh checks the binary.
add_compile_options(-fstack-protector-strong)
add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--high-entropy-va
    -Wl,--nxcompat)

# A cross build takes its runtime DLLs, and Qt's, from the Debian machine that builds it.
if(KRESLITKO_UI AND CMAKE_CROSSCOMPILING)
    include(${CMAKE_CURRENT_LIST_DIR}/Runtime.cmake)
    set(KRESLITKO_WINDOWS_ZIP_NAME kreslitko-${PROJECT_VERSION}-windows-x86_64)
endif()
