# The code-table row: `ledlumbix --table --format c` against a bare QCoreApplication program
# that parses the same options and prints as many bytes, each as a whole process.
qt_add_executable(lumbix_bare_table bare_table.cpp)
target_link_libraries(lumbix_bare_table PRIVATE Qt6::Core lumbix_warnings)
add_executable(lumbix_table_bench table_bench.cpp)
target_link_libraries(lumbix_table_bench PRIVATE lumbix_warnings)
add_dependencies(lumbix_table_bench ledlumbix lumbix_bare_table)

# The font-file rows: each shape of file at the size limit, per byte, against a plain font.
add_executable(lumbix_font_bench font_bench.cpp)
target_include_directories(lumbix_font_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(lumbix_font_bench PRIVATE font_files lumbix_warnings)
add_dependencies(lumbix_font_bench ledlumbix)

string(TOUPPER "${CMAKE_BUILD_TYPE}" table_bench_build_type)
if(table_bench_build_type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$"
   AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    add_test(NAME bench_table COMMAND lumbix_table_bench $<TARGET_FILE:ledlumbix>
        $<TARGET_FILE:lumbix_bare_table>)
    set_tests_properties(bench_table PROPERTIES LABELS bench TIMEOUT 120 RUN_SERIAL TRUE)
    add_test(NAME bench_font_files COMMAND lumbix_font_bench $<TARGET_FILE:ledlumbix>)
    set_tests_properties(bench_font_files PROPERTIES LABELS bench TIMEOUT 180 RUN_SERIAL TRUE)
endif()
