# `cpack` in a build directory makes ledlumbix_<version>_<arch>.deb from the install rules.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/ledlumbix RENAME copyright)
# The README is the program's whole guide: the manual page points to it.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/ledlumbix)

# The manual page and the changelog, gzipped as Debian wants them (-n: no name or time
# stamp, so the same source makes the same file), installed by `cmake --install` too.
set(LUMBIX_GZIPPED)
foreach(source docs/ledlumbix.1 docs/changelog)
    get_filename_component(name ${source} NAME)
    set(gzipped ${PROJECT_BINARY_DIR}/docs/${name}.gz)
    add_custom_command(OUTPUT ${gzipped}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/docs
        COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${source} > ${gzipped}
        DEPENDS ${PROJECT_SOURCE_DIR}/${source}
        COMMENT "Compressing ${source}")
    list(APPEND LUMBIX_GZIPPED ${gzipped})
endforeach()
add_custom_target(gzipped_docs ALL DEPENDS ${LUMBIX_GZIPPED})
install(FILES ${PROJECT_BINARY_DIR}/docs/ledlumbix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/docs/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/ledlumbix)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ledlumbix)
set(CPACK_PACKAGE_VENDOR "The LED Lumbix developers")
set(CPACK_PACKAGE_CONTACT "The LED Lumbix developers <ledlumbix@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
LED Lumbix draws a seven-segment LED digit with its decimal point from eight
buttons. Clicking a segment lights or dims it, and the segment byte is shown
in binary and in hexadecimal; a binary number can also be typed in. A second
row of eight bit buttons holds another byte with its own readouts.
.
It gives the codes for the user's own board: the Wiring dialog sets the
polarity (common anode or cathode) and the segment on each bit, and the
digit's menu copies a code or a whole table as C, Python, Verilog, VHDL or
text. A character table keeps the user's own characters in font files.
Driver chips and boards are known by name (MAX7219, TM1637, HT16K33, 74HC595
modules and more), with digits mounted upside down or mirrored, and tables
come named, in AVR flash, or as ROM images (Intel HEX, S-records, $readmemh).
.
The command line writes the same tables with no display (ledlumbix --table),
so that a firmware or logic build can generate them.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# After stripping, the sections Debian's packages leave out.
set(CPACK_LUMBIX_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/strip_unneeded_sections.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/ledlumbix)
# Run-time packages: the Qt 6 widgets libraries and the font the windows are drawn in. With
# dpkg-shlibdeps (package dpkg-dev) the libraries are read off the binary, Qt's and the C and
# C++ runtimes, named as this system names them and versioned by the symbols used; without it
# the Qt libraries are named here.
find_program(LUMBIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(LUMBIX_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libxcb1, fonts-liberation")
endif()
# Qt's Wayland platform: without it the window runs through XWayland on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
