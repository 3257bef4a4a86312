# SPDX-License-Identifier: MIT
# Reads the release record, releases.txt, before project(), and sets:
#   KRESLITKO_VERSION, KRESLITKO_RELEASE_DATE  the newest release's version and date
#   KRESLITKO_METAINFO_RELEASES                AppStream <release> elements, newest first
#   KRESLITKO_SOURCE_DATE_EPOCH                midnight UTC of the newest release's day, in
#                                              seconds since 1970: the time a release's
#                                              packages record for every file
# kreslitko_debian_changelog() writes the Debian changelog from the same record.

get_filename_component(release_record ${CMAKE_CURRENT_LIST_DIR}/../releases.txt ABSOLUTE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${release_record})

# Every release's version, newest first; each one's date in KRESLITKO_RELEASE_<version>_DATE
# (and as the changelog writes it in ..._CHANGELOG_DATE) and its notes, a list, in
# KRESLITKO_RELEASE_<version>_NOTES, each note's lines joined by newlines.
set(KRESLITKO_RELEASES "")
# CMake's lists are separated by ";", which the notes therefore cannot hold.
file(STRINGS ${release_record} lines_with_semicolons REGEX "^[^#].*;")
if(lines_with_semicolons)
    message(FATAL_ERROR "${release_record}: a \";\" in the record; write the note without one")
endif()
file(STRINGS ${release_record} record_lines)
foreach(line IN LISTS record_lines)
    if(line MATCHES "^(#.*| *)$")
        continue()
    endif()
    if(line MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+) ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
        set(release ${CMAKE_MATCH_1})
        if(KRESLITKO_RELEASES)
            list(GET KRESLITKO_RELEASES -1 newer)
            if(NOT release VERSION_LESS newer)
                message(FATAL_ERROR "${release_record}: ${release} is listed after ${newer}")
            endif()
        endif()
        list(APPEND KRESLITKO_RELEASES ${release})
        set(KRESLITKO_RELEASE_${release}_DATE ${CMAKE_MATCH_2})
        # Midnight UTC as the changelog writes it; date rejects a day that no calendar has.
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date --utc --rfc-email --date ${CMAKE_MATCH_2}
            OUTPUT_VARIABLE KRESLITKO_RELEASE_${release}_CHANGELOG_DATE
            OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${release_record}: no such day: '${line}'")
        endif()
        set(KRESLITKO_RELEASE_${release}_NOTES "")
    elseif(release AND line MATCHES "^- (.+)$")
        list(APPEND KRESLITKO_RELEASE_${release}_NOTES "${CMAKE_MATCH_1}")
    elseif(release AND NOT KRESLITKO_RELEASE_${release}_NOTES STREQUAL ""
            AND line MATCHES "^  ([^ ].*)$")
        list(POP_BACK KRESLITKO_RELEASE_${release}_NOTES note)
        list(APPEND KRESLITKO_RELEASE_${release}_NOTES "${note}\n${CMAKE_MATCH_1}")
    else()
        message(FATAL_ERROR "${release_record}: not a line of the record: '${line}'")
    endif()
endforeach()
if(NOT KRESLITKO_RELEASES)
    message(FATAL_ERROR "${release_record} lists no release")
endif()
list(GET KRESLITKO_RELEASES 0 KRESLITKO_VERSION)
set(KRESLITKO_RELEASE_DATE ${KRESLITKO_RELEASE_${KRESLITKO_VERSION}_DATE})
execute_process(COMMAND date --utc --date ${KRESLITKO_RELEASE_DATE} +%s
    OUTPUT_VARIABLE KRESLITKO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
# The package's version must have its changelog entry.
if(KRESLITKO_RELEASE_${KRESLITKO_VERSION}_NOTES STREQUAL "")
    message(FATAL_ERROR "${release_record}: the newest release, ${KRESLITKO_VERSION}, has no notes")
endif()

set(KRESLITKO_METAINFO_RELEASES "")
foreach(release IN LISTS KRESLITKO_RELEASES)
    set(element "    <release version=\"${release}\" date=\"${KRESLITKO_RELEASE_${release}_DATE}\"")
    if(KRESLITKO_RELEASE_${release}_NOTES STREQUAL "")
        string(APPEND KRESLITKO_METAINFO_RELEASES "${element}/>\n")
        continue()
    endif()
    string(APPEND KRESLITKO_METAINFO_RELEASES "${element}>\n      <description>\n        <ul>\n")
    foreach(note IN LISTS KRESLITKO_RELEASE_${release}_NOTES)
        string(REPLACE "&" "&amp;" note "${note}")
        string(REPLACE "<" "&lt;" note "${note}")
        string(REPLACE ">" "&gt;" note "${note}")
        string(REPLACE "\n" " " note "${note}")
        string(APPEND KRESLITKO_METAINFO_RELEASES "          <li>${note}</li>\n")
    endforeach()
    string(APPEND KRESLITKO_METAINFO_RELEASES "        </ul>\n      </description>\n    </release>\n")
endforeach()
string(REGEX REPLACE "\n$" "" KRESLITKO_METAINFO_RELEASES "${KRESLITKO_METAINFO_RELEASES}")

# Writes the releases that have notes as entries of the Debian changelog into file, signed by
# maintainer. One without notes came before the Debian package and is in the metainfo alone.
function(kreslitko_debian_changelog maintainer file)
    set(changelog "")
    foreach(release IN LISTS KRESLITKO_RELEASES)
        if(KRESLITKO_RELEASE_${release}_NOTES STREQUAL "")
            continue()
        endif()
        if(changelog)
            string(APPEND changelog "\n")
        endif()
        string(APPEND changelog "kreslitko (${release}) unstable; urgency=medium\n\n")
        foreach(note IN LISTS KRESLITKO_RELEASE_${release}_NOTES)
            string(REPLACE "\n" "\n    " note "${note}")
            string(APPEND changelog "  * ${note}\n")
        endforeach()
        string(APPEND changelog
            "\n -- ${maintainer}  ${KRESLITKO_RELEASE_${release}_CHANGELOG_DATE}\n")
    endforeach()
    file(WRITE ${file} "${changelog}")
endfunction()
