# `cmake --install` into a scratch prefix: the files land in their standard places, the desktop
# entry and AppStream metainfo pass their validators, and the entry's Exec and Icon name files
# that were installed.
#   cmake -DBUILD_DIR=<build dir> -DPREFIX=<scratch prefix> -P tst_install.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/tst_install_files.cmake)

lumbix_need_tool(DESKTOP_FILE_VALIDATE desktop-file-validate desktop-file-utils)
lumbix_need_tool(APPSTREAMCLI appstreamcli appstream)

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
