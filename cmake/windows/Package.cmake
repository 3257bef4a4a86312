# SPDX-License-Identifier: MIT
# The zip that Windows users unpack into any folder and run, made by `cpack -G ZIP`: the
# program, the Qt and MinGW-w64 DLLs it loads beside it, Qt's plugins in the folders that Qt
# looks for beside the program, Qt's translations of its dialogs, the form's font, which
# Windows lacks, the licences with their notices, and a README.txt that says to extract it
# first. scripts/make-msi packs the same install, less the README.txt, into the MSI.

set(qt_bin ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
set(qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
find_file(KRESLITKO_FORM_FONT DejaVuSansCondensed.ttf PATHS /usr/share/fonts/truetype/dejavu
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(KRESLITKO_SOURCE_URL "" CACHE STRING
    "Where kreslitko's source is published, for the Windows notices (nowhere yet)")

# The translations of Qt's dialogs that the Linux build loads from Debian's
# qt6-translations-l10n. Qt beside the program takes that folder as its prefix, so it looks for
# them in translations\ there.
file(GLOB KRESLITKO_QT_TRANSLATIONS /usr/share/qt6/translations/qtbase_*.qm)
if(NOT KRESLITKO_QT_TRANSLATIONS)
    message(FATAL_ERROR "Qt's translations are missing: scripts/setup installs them")
endif()

# What the notices say of a part's source, the Debian source package ${source} ${version}, as
# the text ${out}, indented as the notices are.
function(kreslitko_debian_source out source version)
    set(${out} "Debian's source package ${source} ${version}, kept at
    https://snapshot.debian.org/package/${source}/${version}/
    (or: apt-get source ${source}=${version})" PARENT_SCOPE)
endfunction()

# Where the shipped file ${file} comes from: ${prefix}_PACKAGE, the Debian package that
# installed it, with its version; ${prefix}_SOURCE, its source package as the notices say it;
# ${prefix}_VERSION, the version of the part itself, without Debian's revision; and
# ${prefix}_PACKAGE_VERSION and _SOURCE_VERSION.
function(kreslitko_debian_origin file prefix)
    execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE ":.*" "" package "${owner}")
    execute_process(COMMAND dpkg-query -W -f=\${Version}|\${source:Package}|\${source:Version}
        ${package} OUTPUT_VARIABLE fields OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "|" ";" fields "${fields}")
    list(GET fields 0 version)
    list(GET fields 1 source)
    list(GET fields 2 source_version)
    kreslitko_debian_source(source_notice ${source} ${source_version})
    string(REGEX REPLACE "^([0-9]+:)?([^-+~]+).*" "\\2" upstream "${version}")
    set(${prefix}_PACKAGE "${package} ${version}" PARENT_SCOPE)
    set(${prefix}_PACKAGE_VERSION ${version} PARENT_SCOPE)
    set(${prefix}_SOURCE "${source_notice}" PARENT_SCOPE)
    set(${prefix}_SOURCE_VERSION ${source_version} PARENT_SCOPE)
    set(${prefix}_VERSION ${upstream} PARENT_SCOPE)
endfunction()

# Qt for Windows is built from the Debian source package of this machine's Qt
# (scripts/build-qt-windows fetches the version of qt6-base-dev); the other parts are Debian's
# own files.
execute_process(COMMAND dpkg-query -W -f=\${Version} qt6-base-dev
    OUTPUT_VARIABLE qt_debian_version OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
kreslitko_debian_source(KRESLITKO_QT_SOURCE qt6-base ${qt_debian_version})
list(GET KRESLITKO_QT_TRANSLATIONS 0 translation)
kreslitko_debian_origin(${translation} KRESLITKO_QT_TRANSLATIONS)
foreach(dll IN LISTS KRESLITKO_WINDOWS_RUNTIME_DLLS)
    if(dll MATCHES "/libstdc\\+\\+-6\\.dll$")
        kreslitko_debian_origin(${dll} KRESLITKO_GCC_RUNTIME)
    elseif(dll MATCHES "/libwinpthread-1\\.dll$")
        kreslitko_debian_origin(${dll} KRESLITKO_WINPTHREADS)
    endif()
endforeach()
# gcc-mingw-w64 builds GCC from Debian's own source of it, gcc-N, whose version leads the
# runtime's: 12.2.0-14+deb12u1 in 12.2.0-14+deb12u1+25.2+b1.
string(FIND "${KRESLITKO_GCC_RUNTIME_PACKAGE_VERSION}" "+${KRESLITKO_GCC_RUNTIME_SOURCE_VERSION}"
    end REVERSE)
string(SUBSTRING "${KRESLITKO_GCC_RUNTIME_PACKAGE_VERSION}" 0 ${end} gcc_debian_version)
string(REGEX MATCH "^[0-9]+" gcc_major "${gcc_debian_version}")
kreslitko_debian_source(KRESLITKO_GCC_SOURCE gcc-${gcc_major} ${gcc_debian_version})
kreslitko_debian_origin(${KRESLITKO_FORM_FONT} KRESLITKO_FONT)
if(KRESLITKO_SOURCE_URL)
    set(KRESLITKO_OWN_SOURCE "Its source is published at ${KRESLITKO_SOURCE_URL}.")
else()
    set(KRESLITKO_OWN_SOURCE "Its source is not published at an address yet: ask whoever gave you
this package for the source of kreslitko ${PROJECT_VERSION}.")
endif()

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
# Explorer opens a zip as a folder and, started from there, extracts the program alone.
configure_file(${PROJECT_SOURCE_DIR}/ui/windows/README.txt.in ${PROJECT_BINARY_DIR}/README.txt
    @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION . COMPONENT zip)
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
# The same files give the same zip: ReproducibleZip.cmake beside this file makes it anew after
# CPack.
find_program(KRESLITKO_ZIP zip REQUIRED)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ReproducibleZip.cmake)
set(CPACK_KRESLITKO_ZIP ${KRESLITKO_ZIP})
set(CPACK_KRESLITKO_SOURCE_DATE_EPOCH ${KRESLITKO_SOURCE_DATE_EPOCH})
include(CPack)
