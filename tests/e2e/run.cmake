# Runs one end-to-end script with a fresh profile folder; screenshots land in WORK.
# A first line "# args: ..." gives the program extra arguments (the engine demo runs with "--demo").
# House ads find no fill unless the script's arguments say otherwise (a later --ads-fill-rate wins): a
# full-screen ad stops game time, which every timed script would feel.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/profile)
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(extra_args "")
if(first_line MATCHES "^# args: (.*)$")
  separate_arguments(extra_args UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND ${BIN} --headless --script ${SCRIPT} --profile ${WORK}/profile --seed 1 --ads-fill-rate 0 ${extra_args}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with status ${rc}")
endif()
