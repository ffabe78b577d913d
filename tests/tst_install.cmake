# `cmake --install` into a scratch prefix: the files land in their standard places, the desktop
# entry and AppStream metainfo pass their validators, the entry's Exec and Icon name files
# that were installed, the program has no RUNPATH, and the uninstall removes those files only.
#   cmake -DBUILD_DIR=<build dir> -DPREFIX=<scratch prefix> -P tst_install.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/tst_install_files.cmake)

lumbix_need_tool(DESKTOP_FILE_VALIDATE desktop-file-validate desktop-file-utils)
lumbix_need_tool(APPSTREAMCLI appstreamcli appstream)
lumbix_need_tool(READELF readelf binutils)
lumbix_need_tool(MAN man man-db)

file(REMOVE_RECURSE ${PREFIX})
lumbix_run(out ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
lumbix_expect_equal("Installed files" "${installed}" "${LUMBIX_INSTALLED_FILES}")

set(desktop_file ${PREFIX}/share/applications/org.example.LedLumbix.desktop)
lumbix_run(out ${DESKTOP_FILE_VALIDATE} ${desktop_file})
message(STATUS "desktop-file-validate: passed\n${out}")
lumbix_run(out ${APPSTREAMCLI} validate --no-net
    ${PREFIX}/share/metainfo/org.example.LedLumbix.metainfo.xml)
message(STATUS "appstreamcli validate --no-net:\n${out}")
# The tree check also finds the desktop entry the metainfo names as its launchable.
lumbix_run(out ${APPSTREAMCLI} validate-tree --no-net ${PREFIX})
message(STATUS "appstreamcli validate-tree --no-net:\n${out}")

# The launcher starts the installed program and finds both icon sizes under the entry's name.
file(STRINGS ${desktop_file} exec REGEX "^Exec=")
lumbix_expect_equal("Exec line" "${exec}" "Exec=ledlumbix")
file(STRINGS ${desktop_file} icon REGEX "^Icon=")
lumbix_expect_equal("Icon line" "${icon}" "Icon=org.example.LedLumbix")
lumbix_run(out test -x ${PREFIX}/bin/ledlumbix)

# The hicolor 32x32 folder takes a 32 x 32 PNG: signature, then width and height in IHDR.
file(READ ${PREFIX}/share/icons/hicolor/32x32/apps/org.example.LedLumbix.png png_head
    LIMIT 24 HEX)
lumbix_expect_equal("PNG header" "${png_head}"
    "89504e470d0a1a0a0000000d494844520000002000000020")

# The program and its window module find Qt where the system keeps it: no RUNPATH or RPATH.
foreach(binary bin/ledlumbix lib/ledlumbix/modules/ledlumbix-window.so)
    lumbix_run(dynamic ${READELF} --dynamic ${PREFIX}/${binary})
    if(dynamic MATCHES "\\((RUNPATH|RPATH)\\)[^\n]*")
        message(FATAL_ERROR "The installed ${binary} has ${CMAKE_MATCH_0}")
    endif()
endforeach()

# The manual page renders without a groff warning and documents every option.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
        ${MAN} --warnings -E UTF-8 -l ${PREFIX}/share/man/man1/ledlumbix.1.gz
    RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man ledlumbix.1 (${result}):\n${warnings}")
endif()
foreach(option --help --version --table --format --anode --cathode --bits --characters
        --list-characters --board --list-boards --orientation --name --message --digits --align
        --scroll -platform -style)
    if(NOT page MATCHES "(^|[ \n|[])${option}([ \n,|]|])")
        message(FATAL_ERROR "The manual page does not mention ${option}")
    endif()
endforeach()

# The release notes agree: the changelog's entries and the metainfo's releases name the same
# versions on the same days, newest first, the newest being this build's version, which the
# manual page also names.
lumbix_need_tool(GZIP gzip gzip)
lumbix_run(changelog ${GZIP} -dc ${PREFIX}/share/doc/ledlumbix/changelog.gz)
string(REGEX MATCHALL "ledlumbix \\([^)]+\\)|\n -- [^\n]*, [ 0-9]+ [A-Z][a-z][a-z] [0-9]+" entries
    "${changelog}")
set(changelog_releases)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
foreach(entry IN LISTS entries)
    if(entry MATCHES "^ledlumbix \\((.+)\\)$")
        set(version ${CMAKE_MATCH_1})
    elseif(entry MATCHES ", +([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+)$")
        list(FIND months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
        string(LENGTH "${month}" length)
        string(LENGTH "${CMAKE_MATCH_1}" day_length)
        set(day ${CMAKE_MATCH_1})
        if(day_length EQUAL 1)
            set(day 0${day})
        endif()
        if(length EQUAL 1)
            set(month 0${month})
        endif()
        list(APPEND changelog_releases "${version} ${CMAKE_MATCH_3}-${month}-${day}")
    endif()
endforeach()
file(READ ${PREFIX}/share/metainfo/org.example.LedLumbix.metainfo.xml metainfo)
string(REGEX MATCHALL "<release version=\"[^\"]+\" date=\"[^\"]+\"" releases "${metainfo}")
set(metainfo_releases)
foreach(release IN LISTS releases)
    string(REGEX REPLACE "<release version=\"([^\"]+)\" date=\"([^\"]+)\"" "\\1 \\2" release
        "${release}")
    list(APPEND metainfo_releases "${release}")
endforeach()
lumbix_expect_equal("Releases in the metainfo against the changelog" "${metainfo_releases}"
    "${changelog_releases}")
list(GET changelog_releases 0 newest)
if(NOT newest MATCHES "^${VERSION} ")
    message(FATAL_ERROR "The newest changelog entry is ${newest}, the build's version ${VERSION}")
endif()
if(NOT page MATCHES "LED Lumbix ${VERSION}")
    message(FATAL_ERROR "The manual page does not name version ${VERSION}")
endif()

# The uninstall, on a second prefix that also holds other programs' files: it removes what
# the install made and leaves the rest.
set(shared_prefix ${PREFIX}-shared)
file(REMOVE_RECURSE ${shared_prefix})
set(foreign bin/ledlumbix-helper share/applications/other.desktop share/doc/other/copyright
    share/man/man1/ledlumbix-other.1.gz)
foreach(file IN LISTS foreign)
    file(WRITE ${shared_prefix}/${file} "not ours\n")
endforeach()
lumbix_run(out ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${shared_prefix})
lumbix_run(out ${CMAKE_COMMAND} -DPREFIX=${shared_prefix}
    -P ${CMAKE_CURRENT_LIST_DIR}/../cmake/uninstall.cmake)
file(GLOB_RECURSE left LIST_DIRECTORIES false RELATIVE ${shared_prefix} ${shared_prefix}/*)
list(SORT left)
list(SORT foreign)
lumbix_expect_equal("Files left after the uninstall" "${left}" "${foreign}")
foreach(folder share/doc/ledlumbix lib/ledlumbix lib share/icons share/metainfo)
    if(EXISTS ${shared_prefix}/${folder})
        message(FATAL_ERROR "The uninstall left ${shared_prefix}/${folder}")
    endif()
endforeach()
file(REMOVE_RECURSE ${shared_prefix})

# On a prefix of its own, the uninstall leaves it as the install found it: empty.
set(own_prefix ${PREFIX}-own)
file(REMOVE_RECURSE ${own_prefix})
file(MAKE_DIRECTORY ${own_prefix})
lumbix_run(out ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${own_prefix})
lumbix_run(out ${CMAKE_COMMAND} -DPREFIX=${own_prefix}
    -P ${CMAKE_CURRENT_LIST_DIR}/../cmake/uninstall.cmake)
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${own_prefix} ${own_prefix}/*)
lumbix_expect_equal("Left in a prefix of its own after the uninstall" "${left}" "")
file(REMOVE_RECURSE ${own_prefix})
