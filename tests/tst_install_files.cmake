# What the install and .deb tests share: the list of installed files, and helpers.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/installed_files.cmake)

# Runs a command and stops the test with its output when it fails; its output goes to <out_var>.
function(lumbix_run out_var)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "'${command}' failed (${result}):\n${out}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# Finds a tool the test needs, or stops with the Debian package that has it.
function(lumbix_need_tool var name package)
    find_program(${var} ${name})
    if(NOT ${var})
        message(FATAL_ERROR "${name} not found: install the Debian package ${package}")
    endif()
endfunction()

function(lumbix_expect_equal what actual expected)
    if(NOT actual STREQUAL expected)
        string(REPLACE ";" "\n  " actual "${actual}")
        string(REPLACE ";" "\n  " expected "${expected}")
        message(FATAL_ERROR "${what}:\n  ${actual}\nexpected:\n  ${expected}")
    endif()
endfunction()
