# SPDX-License-Identifier: MIT
# Windows: included by ui/ for the program, kreslitko (its package lays itself out in
# Package.cmake): a GUI program (no console beside the form), with its icon, version resource and manifest.
configure_file(kreslitko.rc.in kreslitko.rc @ONLY)
target_sources(kreslitko PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/kreslitko.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/kreslitko.rc PROPERTIES OBJECT_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/icons/kreslitko.ico;${CMAKE_CURRENT_SOURCE_DIR}/windows/kreslitko.exe.manifest")
set_target_properties(kreslitko PROPERTIES WIN32_EXECUTABLE ON)
