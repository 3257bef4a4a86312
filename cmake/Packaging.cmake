# SPDX-License-Identifier: MIT
# The documentation installed with the program, and the Debian package that `cpack -G DEB`
# makes from the install rules; the Windows build makes its zip instead.
if(WIN32)
    # The zip gathers its licences and font from the Debian machine that cross-builds it; a
    # native build on Windows installs the program alone.
    if(CMAKE_CROSSCOMPILING)
        include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackage.cmake)
    else()
        install(TARGETS kreslitko RUNTIME DESTINATION .)
    endif()
    return()
endif()

include(GNUInstallDirs)

# No project address exists yet: the placeholder's .invalid domain says so (RFC 2606), and
# whoever publishes a package sets their own.
set(KRESLITKO_PACKAGE_MAINTAINER "the kreslitko developers <maintainer@kreslitko.invalid>"
    CACHE STRING "Maintainer of the Debian package, as: Name <address>")

# Debian wants manual pages and changelogs compressed with gzip -9n: the highest level, and
# no file name or time stamp, so that the same text always compresses to the same bytes.
function(kreslitko_gzip source target)
    execute_process(COMMAND gzip -9n -c ${source} OUTPUT_FILE ${target}
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(doc_dir ${PROJECT_BINARY_DIR}/doc)
configure_file(doc/kreslitko.1.in ${doc_dir}/kreslitko.1 @ONLY)
kreslitko_gzip(${doc_dir}/kreslitko.1 ${doc_dir}/kreslitko.1.gz)
kreslitko_debian_changelog(${KRESLITKO_PACKAGE_MAINTAINER} ${doc_dir}/changelog)
kreslitko_gzip(${doc_dir}/changelog ${doc_dir}/changelog.gz)

install(FILES ${doc_dir}/kreslitko.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
configure_file(doc/copyright ${doc_dir}/copyright @ONLY)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${KRESLITKO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plot a sine curve and draw simple figures")
set(CPACK_PACKAGE_DESCRIPTION "\
kreslitko is a small drawing program with one window, \"Form1\": a 321 x 281
picture and five buttons. \"Sinus\" plots y = sin x over a fixed world window
in exact arithmetic: only its sine values come from the C library, and the
321 x 281 picture comes out the same with any sine right to within 0.00001.
\"UvodPokus\" draws a line, then a red square and its circle in the fill
colour, which \"Barva vyplne\" picks. \"Smazat\" clears the picture, and
\"Stop\" records a stop request.

It takes no arguments of its own, reads no files and stores nothing.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(CMAKE_CROSSCOMPILING)
    # CPack would name this machine's architecture.
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${KRESLITKO_DEB_HOST_ARCH})
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the layout is measured in DejaVu Sans Condensed, and Qt
# loads its platform plugins (X11 from qt6-qpa-plugins, Wayland from qt6-wayland) and the
# translations of its dialogs (qt6-translations-l10n) at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-extra, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Values reach CPack as written here, quotes and backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/")

include(CPack)
