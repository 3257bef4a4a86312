# SPDX-License-Identifier: MIT
# Prints the newest release's time as SOURCE_DATE_EPOCH wants it, for the packaging scripts:
#   export SOURCE_DATE_EPOCH=$(cmake -P cmake/SourceDateEpoch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Releases.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${KRESLITKO_SOURCE_DATE_EPOCH})
