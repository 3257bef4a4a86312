# SPDX-License-Identifier: MIT
# Run by CPack once it has made the zip (CPACK_POST_BUILD_SCRIPTS): makes it anew from the same
# folder with Info-ZIP, so that the same files always give the same bytes. CPack's zip lists
# its entries in the order the file system gives them and records the builder's user and group,
# and its DOS times in the builder's time zone. Here the entries come in the order of their
# names, each dated CPACK_KRESLITKO_SOURCE_DATE_EPOCH in UTC, with no owner (zip -X); Info-ZIP
# is CPACK_KRESLITKO_ZIP.
# CPack installed the files into CPACK_TEMPORARY_DIRECTORY, the zip's top folder.
get_filename_component(folder ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${folder}
        ${CPACK_TEMPORARY_DIRECTORY}/*)
    list(SORT entries)
    file(REMOVE ${zip})
    execute_process(COMMAND touch -h -d @${CPACK_KRESLITKO_SOURCE_DATE_EPOCH} ${entries}
        WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 ${CPACK_KRESLITKO_ZIP} -X -q ${zip} ${entries}
        WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
