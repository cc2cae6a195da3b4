# Runs a script that must fail and checks that it fails as its first line
# says ("# fails at line N with exit E"): exit code E and "SCRIPT:N:" printed.
# Usage: cmake -DRUNNER=... -DSCRIPT=... -DCONTENT=... -P check_failure.cmake
file(STRINGS "${SCRIPT}" header LIMIT_COUNT 1)
if(NOT header MATCHES "^# fails at line ([0-9]+) with exit ([0-9]+)")
  message(FATAL_ERROR "${SCRIPT}: first line must be '# fails at line N with exit E'")
endif()
set(line ${CMAKE_MATCH_1})
set(code ${CMAKE_MATCH_2})
execute_process(COMMAND "${RUNNER}" play --script "${SCRIPT}" --content "${CONTENT}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result STREQUAL code)
  message(FATAL_ERROR "exit code ${result}, expected ${code}")
endif()
string(FIND "${out}" "${SCRIPT}:${line}: " at)
if(at EQUAL -1)
  message(FATAL_ERROR "the output does not name ${SCRIPT}:${line}")
endif()
if(NOT out MATCHES "[0-9]+ passed, [0-9]+ failed\n$")
  message(FATAL_ERROR "the output does not end with the summary line")
endif()
