# `cpack` makes ledlumbix_<version>_<arch>.deb holding the installed files under /usr, with
# dependencies that name the Qt 6 widgets libraries and the font the windows use, and Debian's
# package checker, lintian, has nothing to say about it.
#   cmake -DBUILD_DIR=<build dir> -DSCRATCH=<scratch dir> -DVERSION=<x.y.z> -P tst_install_deb.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/tst_install_files.cmake)

lumbix_need_tool(DPKG dpkg dpkg)
lumbix_need_tool(DPKG_DEB dpkg-deb dpkg)
lumbix_need_tool(LINTIAN lintian lintian)
get_filename_component(cmake_bin_dir ${CMAKE_COMMAND} DIRECTORY)
set(CPACK ${cmake_bin_dir}/cpack)

file(REMOVE_RECURSE ${SCRATCH})
lumbix_run(out ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH})
lumbix_run(arch ${DPKG} --print-architecture)
string(STRIP "${arch}" arch)
set(deb ${SCRATCH}/ledlumbix_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
    file(GLOB made ${SCRATCH}/*.deb)
    message(FATAL_ERROR "cpack did not make ${deb}; it made: ${made}\n${out}")
endif()
file(SIZE ${deb} size)
message(STATUS "${deb}: ${size} bytes")

# Regular files only (lines starting "-"), owned by root, the program executable.
lumbix_run(listing ${DPKG_DEB} --contents ${deb})
string(REGEX MATCHALL "\n-[^\n]*" file_lines "\n${listing}")
set(files)
foreach(line IN LISTS file_lines)
    if(NOT line MATCHES "^\n(-[rwx-]+) root/root +[0-9]+ [^ ]+ [^ ]+ \\./usr/(.*)$")
        message(FATAL_ERROR "Unexpected entry in the .deb:${line}")
    endif()
    list(APPEND files ${CMAKE_MATCH_2})
    if(CMAKE_MATCH_2 STREQUAL "bin/ledlumbix" AND NOT CMAKE_MATCH_1 STREQUAL "-rwxr-xr-x")
        message(FATAL_ERROR "/usr/bin/ledlumbix has mode ${CMAKE_MATCH_1}")
    endif()
endforeach()
list(SORT files)
lumbix_expect_equal("Files in the .deb" "${files}" "${LUMBIX_INSTALLED_FILES}")

foreach(field Package Version Architecture Section)
    lumbix_run(value ${DPKG_DEB} --field ${deb} ${field})
    string(STRIP "${value}" ${field})
endforeach()
lumbix_expect_equal("Package, Version, Architecture, Section"
    "${Package};${Version};${Architecture};${Section}" "ledlumbix;${VERSION};${arch};electronics")
lumbix_run(maintainer ${DPKG_DEB} --field ${deb} Maintainer)
if(NOT maintainer MATCHES "<[^@>]+@example\\.org>")
    message(FATAL_ERROR "Maintainer has no example.org address: ${maintainer}")
endif()

# Depends: fonts-liberation and the three Qt 6 libraries, each with a lowest version; the Qt
# names may carry the "t64" suffix newer releases use. dpkg-shlibdeps adds the C and C++ runtimes.
lumbix_run(depends ${DPKG_DEB} --field ${deb} Depends)
string(STRIP "${depends}" depends)
message(STATUS "Depends: ${depends}")
string(REPLACE ", " ";" depends "${depends}")
set(needed_patterns "^fonts-liberation$")
foreach(library widgets gui core)
    list(APPEND needed_patterns "^libqt6${library}6(t64)? \\(>= 6\\.[0-9.]+\\)$")
endforeach()
include(${BUILD_DIR}/CPackConfig.cmake) # was the build set to read libraries off the binary?
if(CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
    list(APPEND needed_patterns "^libc6 \\(>= [0-9.]+\\)$" "^libstdc\\+\\+6 ")
endif()
foreach(pattern IN LISTS needed_patterns)
    set(matches ${depends})
    list(FILTER matches INCLUDE REGEX "${pattern}")
    list(LENGTH matches count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "Depends has ${count} entries matching '${pattern}': ${depends}")
    endif()
endforeach()

# No lintian tag at any level it can show: errors, warnings, information, experimental and
# pedantic tags (Debian's hardening flags, no unneeded sections, ...). One kind of tag is not
# about the package: where the compiler moves a short text eight bytes at a time, lintian reads
# the word cut at the eighth byte in the machine code ("characte" of "character", GCC 12;
# "defaul" of " (default ", GCC 14) and calls it a misspelling of the whole word. Such a tag,
# whose "misspelling" begins its correction, is dropped.
if(BUILT_AS_PACKAGED)
    execute_process(COMMAND ${LINTIAN} -I -E --pedantic ${deb}
        RESULT_VARIABLE result OUTPUT_VARIABLE tags ERROR_VARIABLE lintian_stderr)
    string(REGEX MATCHALL "[^\n]*: spelling-error-in-binary [^\n]*\n" spelling "${tags}")
    foreach(line IN LISTS spelling)
        if(line MATCHES ": spelling-error-in-binary ([^ \n]+) ([^ \n]+)")
            string(FIND "${CMAKE_MATCH_2}" "${CMAKE_MATCH_1}" at)
            if(at EQUAL 0)
                string(REPLACE "${line}" "" tags "${tags}")
            endif()
        endif()
    endforeach()
    string(REGEX REPLACE "running with root privileges is not recommended!\n" "" lintian_stderr
        "${lintian_stderr}")
    if(NOT result EQUAL 0 OR NOT tags STREQUAL "" OR NOT lintian_stderr STREQUAL "")
        message(FATAL_ERROR "lintian -I -E --pedantic ${deb} (${result}):\n${tags}${lintian_stderr}")
    endif()
    message(STATUS "lintian -I -E --pedantic: nothing to report")
else()
    # A debug or sanitizer build lacks the optimised build's hardening on purpose.
    message(STATUS "lintian skipped: this build is not optimised with Debian's flags")
endif()

# Recommends Qt's Wayland platform, so that a Wayland desktop shows the window natively.
lumbix_run(recommends ${DPKG_DEB} --field ${deb} Recommends)
string(STRIP "${recommends}" recommends)
lumbix_expect_equal("Recommends" "${recommends}" "qt6-wayland")
