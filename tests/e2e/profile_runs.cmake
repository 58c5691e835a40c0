# For the end-to-end tests that start the game several times on one profile (${WORK}/profile), as a player
# closes and opens it again: run_script(NAME TEXT [ARGS...]) writes TEXT as ${WORK}/NAME.script and runs it
# headless with seed 1, house ads finding no fill unless ARGS say otherwise; a failed run stops the test and
# names the run.
function(run_script name text)
  file(WRITE ${WORK}/${name}.script "${text}")
  execute_process(COMMAND ${BIN} --headless --script ${WORK}/${name}.script --profile ${WORK}/profile --seed 1 --ads-fill-rate 0
                          ${ARGN}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed with status ${rc}")
  endif()
endfunction()
