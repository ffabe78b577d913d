# Run by cpack once the files are staged and stripped, before it packs them: takes out of every
# ELF file the sections a Debian package leaves out (dh_strip's choice), .comment (the names and
# versions of the compilers) and .note.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(IS_SYMLINK ${file})
        continue()
    endif()
    file(READ ${file} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND ${CPACK_LUMBIX_OBJCOPY} --remove-section=.comment
                --remove-section=.note ${file}
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
