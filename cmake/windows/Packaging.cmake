# SPDX-License-Identifier: MIT
# Windows: the zip and the MSI gather their licences and font from the Debian machine that
# cross-builds them; a native build on Windows installs the program alone.
if(CMAKE_CROSSCOMPILING)
    include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
else()
    install(TARGETS kreslitko RUNTIME DESTINATION .)
endif()
