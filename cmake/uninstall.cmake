# Removes what `cmake --install` put under a prefix, and nothing else: the files named in
# installed_files.cmake, which the install test holds to exactly what an install makes.
# A file that a Debian package owns (the ledlumbix .deb installs under /usr) is left alone.
#   cmake -DPREFIX=<the prefix installed to> -P cmake/uninstall.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
if(NOT PREFIX)
    message(FATAL_ERROR "usage: cmake -DPREFIX=<the prefix installed to> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
get_filename_component(PREFIX "${PREFIX}" ABSOLUTE)
find_program(DPKG_QUERY dpkg-query)

# Sets result to whether a Debian package owns path (never without dpkg-query).
function(owned_by_a_package path result)
    set(owned FALSE)
    if(DPKG_QUERY)
        execute_process(COMMAND ${DPKG_QUERY} -S ${path} RESULT_VARIABLE not_packaged
            OUTPUT_QUIET ERROR_QUIET)
        if(not_packaged EQUAL 0)
            set(owned TRUE)
        endif()
    endif()
    set(${result} ${owned} PARENT_SCOPE)
endfunction()

set(removed 0)

foreach(file IN LISTS LUMBIX_INSTALLED_FILES)
    set(path ${PREFIX}/${file})
    if(NOT EXISTS ${path} AND NOT IS_SYMLINK ${path})
        continue()
    endif()
    owned_by_a_package(${path} owned)
    if(owned)
        message(STATUS "Left alone (a Debian package owns it): ${path}")
        continue()
    endif()
    file(REMOVE ${path})
    message(STATUS "Removed: ${path}")
    math(EXPR removed "${removed} + 1")
endforeach()
if(removed EQUAL 0)
    message(STATUS "Nothing of LED Lumbix to remove under ${PREFIX}")
endif()

# The folders that hold the installed files, and their parents up to the prefix, once empty,
# deepest first: a folder that still holds anything (another program's files) stays, and so
# does one a Debian package owns.
set(folders)
foreach(file IN LISTS LUMBIX_INSTALLED_FILES)
    get_filename_component(folder ${file} DIRECTORY)
    while(folder)
        list(APPEND folders ${folder})
        get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
# Deepest first: a folder's name is longer than any of its parents'.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    set(path ${PREFIX}/${folder})
    if(IS_DIRECTORY ${path} AND NOT IS_SYMLINK ${path})
        file(GLOB content ${path}/* ${path}/.*)
        if(content)
            continue()
        endif()
        owned_by_a_package(${path} owned)
        if(owned)
            continue() # a Debian package's folder, even empty
        endif()
        file(REMOVE_RECURSE ${path}) # empty: removes just the folder
    endif()
endforeach()
