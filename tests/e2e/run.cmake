# Runs one end-to-end script with a fresh profile folder; screenshots land in WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/profile)
execute_process(COMMAND ${BIN} --headless --script ${SCRIPT} --profile ${WORK}/profile --seed 1
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with status ${rc}")
endif()
