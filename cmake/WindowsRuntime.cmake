# SPDX-License-Identifier: MIT
# The MinGW-w64 runtime DLLs that the program and its tests load (the C++ library, GCC's
# support library, its stack protector's and the posix threads), as the compiler finds them,
# and the folders they lie in with Qt's, which the tests under Wine put on its path.
set(KRESLITKO_WINDOWS_RUNTIME_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libssp-0.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The compiler does not find ${dll}")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND KRESLITKO_WINDOWS_RUNTIME_DLLS ${path})
endforeach()

set(KRESLITKO_WINDOWS_DLL_FOLDERS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(dll IN LISTS KRESLITKO_WINDOWS_RUNTIME_DLLS)
    get_filename_component(folder ${dll} DIRECTORY)
    list(APPEND KRESLITKO_WINDOWS_DLL_FOLDERS ${folder})
endforeach()
list(REMOVE_DUPLICATES KRESLITKO_WINDOWS_DLL_FOLDERS)

# The build's programs take their own folder as Qt's prefix, as the zip's does: Qt's plugins lie
# beside them in the same folders as in the zip.
foreach(plugin platforms/qwindows.dll styles/qwindowsvistastyle.dll)
    get_filename_component(folder ${plugin} DIRECTORY)
    file(COPY ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin}
        DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder})
endforeach()
