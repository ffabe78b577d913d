# The program answers its command line without Qt, and loads Qt only through its window
# module: it must name no Qt library itself (a table run would pay for loading them all), and
# the module must export its one entry only (the static libraries linked into it keep their
# symbols to themselves).
#   cmake -DPROGRAM=<ledlumbix> -DMODULE=<ledlumbix-window.so> -P tst_window_boundary.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/tst_install_files.cmake)
lumbix_need_tool(READELF readelf binutils)

lumbix_run(dynamic ${READELF} --dynamic --wide ${PROGRAM})
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed "${dynamic}")
message(STATUS "The program needs: ${needed}")
if(needed STREQUAL "")
    message(FATAL_ERROR "readelf names no library the program needs:\n${dynamic}")
endif()
foreach(library IN LISTS needed)
    if(library MATCHES "\\[(libQt[^]]*)\\]")
        message(FATAL_ERROR "The program links ${CMAKE_MATCH_1}: it must load Qt only through "
            "its window module")
    endif()
endforeach()

# Defined symbols of the dynamic table, but for the section symbols and the like (no name).
lumbix_run(symbols ${READELF} --dyn-syms --wide ${MODULE})
string(REGEX MATCHALL "\n *[0-9]+: [0-9a-f]+ +[0-9]+ [A-Z_]+ +(GLOBAL|WEAK) +[A-Z]+ +[0-9]+ [^\n]+"
    defined "${symbols}")
set(names)
foreach(line IN LISTS defined)
    string(REGEX REPLACE ".* ([^ ]+)$" "\\1" name "${line}")
    list(APPEND names ${name})
endforeach()
lumbix_expect_equal("Symbols the window module exports" "${names}" "ledlumbix_window_module")
