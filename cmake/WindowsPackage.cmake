# SPDX-License-Identifier: MIT
# The zip that Windows users unpack into any folder and run, made by `cpack -G ZIP`: the
# program, the Qt and MinGW-w64 DLLs it loads beside it, Qt's plugins in the folders that Qt
# looks for beside the program, Qt's translations of its dialogs, the form's font, which
# Windows lacks, and the licences.

set(qt_bin ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
set(qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
find_file(KRESLITKO_FORM_FONT DejaVuSansCondensed.ttf PATHS /usr/share/fonts/truetype/dejavu
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Where the notices send Qt's users for its source: the Debian source package that
# scripts/build-qt-windows builds from, the one of this machine's Qt.
execute_process(COMMAND dpkg-query -W -f=\${Version} qt6-base-dev
    OUTPUT_VARIABLE KRESLITKO_QT_DEBIAN_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)

# The translations of Qt's dialogs that the Linux build loads from Debian's
# qt6-translations-l10n. Qt beside the program takes that folder as its prefix, so it looks for
# them in translations\ there.
file(GLOB KRESLITKO_QT_TRANSLATIONS /usr/share/qt6/translations/qtbase_*.qm)
if(NOT KRESLITKO_QT_TRANSLATIONS)
    message(FATAL_ERROR "Qt's translations are missing: scripts/setup installs them")
endif()
execute_process(COMMAND dpkg-query -W -f=\${source:Version} qt6-translations-l10n
    OUTPUT_VARIABLE KRESLITKO_QT_TRANSLATIONS_DEBIAN_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)

install(TARGETS kreslitko RUNTIME DESTINATION .)
install(FILES ${qt_bin}/Qt6Core.dll ${qt_bin}/Qt6Gui.dll ${qt_bin}/Qt6Widgets.dll
    ${KRESLITKO_WINDOWS_RUNTIME_DLLS} DESTINATION .)
install(FILES ${qt_plugins}/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${qt_plugins}/styles/qwindowsvistastyle.dll DESTINATION styles)
install(FILES ${KRESLITKO_FORM_FONT} DESTINATION fonts)
install(FILES ${KRESLITKO_QT_TRANSLATIONS} DESTINATION translations)
# A stripped install (cpack) strips the DLLs too: Debian's MinGW-w64 runtime keeps its symbols.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        foreach(dll IN LISTS dlls)
            execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${dll}
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

# Windows readers open .txt files; Debian's copyright files say each part's licence in full.
configure_file(${PROJECT_SOURCE_DIR}/ui/windows/THIRD-PARTY-NOTICES.txt.in
    ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION .)
foreach(notice
        "/usr/share/common-licenses/LGPL-3;LGPL-3.txt"
        "/usr/share/common-licenses/GPL-3;GPL-3.txt"
        "/usr/share/doc/libqt6core6/copyright;Qt.txt"
        "/usr/share/doc/qt6-translations-l10n/copyright;Qt-translations.txt"
        "/usr/share/doc/gcc-mingw-w64-base/copyright;GCC-runtime.txt"
        "/usr/share/doc/mingw-w64-common/copyright;MinGW-w64.txt"
        "/usr/share/doc/fonts-dejavu-extra/copyright;DejaVu-fonts.txt")
    list(GET notice 0 source)
    list(GET notice 1 name)
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "${source} is missing: scripts/setup-windows installs it")
    endif()
    install(FILES ${source} DESTINATION licenses RENAME ${name})
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${KRESLITKO_WINDOWS_ZIP_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
# The same files give the same zip: cmake/ReproducibleZip.cmake makes it anew after CPack.
find_program(KRESLITKO_ZIP zip REQUIRED)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ReproducibleZip.cmake)
set(CPACK_KRESLITKO_ZIP ${KRESLITKO_ZIP})
set(CPACK_KRESLITKO_SOURCE_DATE_EPOCH ${KRESLITKO_SOURCE_DATE_EPOCH})
include(CPack)
