# Runs the fuzzer for a bounded number of inputs on a fresh copy of the seed corpus and
# prints its count of executions; on a finding, prints the end of the fuzzer's log and fails.
#   cmake -DFUZZER=<exe> -DSEEDS=<dir>[|<dir>...] -DWORK=<dir> -DRUNS=<n> [-DMAX_LEN=<bytes>]
#         [-DDICT=<file>] [-DSECONDS=<most>] [-DLEN_CONTROL=<n>] -P run_fuzzer.cmake
foreach(variable FUZZER SEEDS WORK RUNS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run_fuzzer.cmake: ${variable} is not set")
    endif()
endforeach()

if(NOT DEFINED MAX_LEN)
    set(MAX_LEN 64)
endif()
set(dictionary)
if(DEFINED DICT)
    set(dictionary -dict=${DICT})
endif()

set(bounds)
if(DEFINED SECONDS)
    list(APPEND bounds -max_total_time=${SECONDS})
endif()
if(DEFINED LEN_CONTROL)
    list(APPEND bounds -len_control=${LEN_CONTROL})
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# SEEDS may name several folders, separated by "|".
string(REPLACE "|" ";" seed_folders "${SEEDS}")
foreach(folder IN LISTS seed_folders)
    file(COPY ${folder}/ DESTINATION ${WORK}/corpus)
endforeach()

set(log ${WORK}/fuzz.log)
execute_process(
    COMMAND ${FUZZER} -runs=${RUNS} -max_len=${MAX_LEN} ${dictionary} ${bounds} -print_final_stats=1
        -artifact_prefix=${WORK}/ ${WORK}/corpus
    RESULT_VARIABLE result
    OUTPUT_FILE ${log}
    ERROR_FILE ${log})

if(NOT result EQUAL 0)
    # The end of the log holds the broken property or the sanitizer's report, and the input.
    file(SIZE ${log} size)
    set(offset 0)
    if(size GREATER 6000)
        math(EXPR offset "${size} - 6000")
    endif()
    file(READ ${log} tail OFFSET ${offset})
    message(FATAL_ERROR "${tail}\nThe fuzzer failed (${result}); its whole log: ${log}")
endif()

file(STRINGS ${log} summary REGEX "^(INFO: Seed:|Done [0-9]+ runs|stat::)")
foreach(line IN LISTS summary)
    message("${line}")
endforeach()
