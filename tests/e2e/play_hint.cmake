# Without a display, scripts/play stops with status 2 and suggests headless runs; each suggestion must work
# pasted as printed into a shell in the folder it was called from. The suggested scripts/play is swapped for
# the built program (scripts/play itself would only install, build and start that same program).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tmp)
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY ${SOURCE}/scripts/play
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "scripts/play without a display ended with status ${rc}, not 2:\n${out}${err}")
endif()
string(REPLACE "\n" ";" lines "${err}")
set(count 0)
foreach(line ${lines})
  if(line MATCHES "^  ${SOURCE}/scripts/play (.*)$")
    math(EXPR count "${count} + 1")
    set(command "\"${BIN}\" ${CMAKE_MATCH_1}")
    execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR=${WORK}/tmp sh -c "${command}"
                    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE run_err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "the suggested run failed with status ${rc}:\n  ${line}\n${out}${run_err}")
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "scripts/play without a display suggested no run that names it by its path:\n${err}")
endif()
