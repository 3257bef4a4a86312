# SPDX-License-Identifier: MIT
# Linux: included by ui/ for the program, kreslitko: where it and its desktop entry, metainfo
# and icons are installed.
include(GNUInstallDirs)
install(TARGETS kreslitko RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cpack, cmake --install --strip) also drops the compilers' .comment
# notes, as Debian's own packaging tools do.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kreslitko\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
install(FILES desktop/${KRESLITKO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Its releases come from releases.txt (cmake/Releases.cmake).
configure_file(desktop/${KRESLITKO_APP_ID}.metainfo.xml.in
    ${CMAKE_CURRENT_BINARY_DIR}/${KRESLITKO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KRESLITKO_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES icons/kreslitko.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES icons/kreslitko.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
