# A malformed content table stops the program with one message naming the file, and a non-zero status.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/profile)
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
file(WRITE "${WORK}/content/Level Config.json" "{ \"configs\": [ 1, 2,")
file(WRITE ${WORK}/boot.script "wait 4\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env BANNERFALL_CONTENT=${WORK}/content
                        ${BIN} --headless --script ${WORK}/boot.script --profile ${WORK}/profile
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0 OR NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "a broken table ended with '${rc}' (want a non-zero exit status):\n${err}")
endif()
if(NOT err MATCHES "content/Level Config.json")
  message(FATAL_ERROR "the message does not name the file:\n${err}")
endif()
string(REGEX MATCHALL "\n" lines "${err}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "want one line, got ${count}:\n${err}")
endif()

# The files the screens read when they are built (the home and battle dragon, the calendar, the wheel, the
# key's flight) name the file and the field in the same one line; the game goes on without them.
file(WRITE ${WORK}/screens.script
     "wait 8\nclick MenuCanvas/mainContent/OnBattleClick\nclick MenuCanvas/modeSelection/SelectOnClick_0\nwait 3\n")
set(cases
    "Dragon.json|\"flyTime\": 10.0|\"flyTime\": \"slow\"|home.flyTime"
    "Dragon.json|\"ease\": 5|\"ease\": 77|home.ease"
    "Dragon.json|\"yPos\": 0.9|\"yPos\": []|battle.yPos"
    "Rewards/DailyGifts.json|\"coinReward\": 500,|\"coinReward\": \"500\",|days[1].coinReward"
    "Rewards/LuckySpin.json|\"chancePercentage\": 5,|\"chancePercentage\": \"5\",|slots[1].chancePercentage"
    "Scenes/Level.json|\"ease\": 8|\"ease\": 99|keyTreasure.ease")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 from)
  list(GET parts 2 to)
  list(GET parts 3 field)
  file(REMOVE_RECURSE ${WORK}/content ${WORK}/profile)
  file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
  file(READ "${WORK}/content/${name}" text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name} no longer holds '${from}'")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE "${WORK}/content/${name}" "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env BANNERFALL_CONTENT=${WORK}/content
                          ${BIN} --headless --mute --script ${WORK}/screens.script --profile ${WORK}/profile
                          --dev-level 3 --ads-fill-rate 0
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  string(REGEX MATCHALL "[^\n]*content/[^\n]*" lines "${err}")
  list(REMOVE_DUPLICATES lines)
  list(LENGTH lines count)
  string(FIND "${lines}" "content/${name}: field '${field}': " named)
  if(NOT count EQUAL 1 OR named EQUAL -1)
    message(FATAL_ERROR "${name} broken at ${field} (status ${rc}) did not say so in one line naming both:\n${err}")
  endif()
endforeach()
