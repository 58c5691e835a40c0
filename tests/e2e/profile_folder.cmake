# The profile folder as the player may have left it. One that cannot be written plays from a copy in memory:
# the stored progress shows, a notice says on screen that nothing is kept, and the files stay as they were.
# One whose lock cannot be taken (the lock file a folder, a link) is refused with a message and status 2,
# since two games could otherwise write one profile. Run as root, the game is started without the right to
# override file permissions, as a player's game runs.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(profile ${WORK}/profile)
include(${CMAKE_CURRENT_LIST_DIR}/profile_runs.cmake)

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(as_player)
if(uid STREQUAL "0")
  set(as_player setpriv --bounding-set=-dac_override,-dac_read_search,-fowner --)
endif()

run_script(first "wait 4\nexpect scene Menu\n" --dev-gold 500 --dev-level 1)
file(SHA256 ${profile}/profile.db before)

execute_process(COMMAND chmod 555 ${profile})
file(WRITE ${WORK}/readonly.script
     "wait 4\nexpect scene Menu\nexpect active ProfileNoticeCanvas/progressNotice\n"
     "expect text ProfileNoticeCanvas/progressNotice/text \"Progress is not being saved: the profile folder cannot be written\"\n"
     "expect store total_gold 500\nscreenshot ${WORK}/readonly.png\n")
execute_process(COMMAND ${as_player} ${BIN} --headless --window-size 1280x720 --script ${WORK}/readonly.script
                        --profile ${profile} --seed 1 --ads-fill-rate 0
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
execute_process(COMMAND chmod 755 ${profile})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the read-only profile did not play (status ${rc}):\n${out}${err}")
endif()
if(NOT err MATCHES "cannot be written")
  message(FATAL_ERROR "the read-only folder was not reported:\n${err}")
endif()
file(SHA256 ${profile}/profile.db after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the profile in the read-only folder changed")
endif()

foreach(plant folder link)
  file(REMOVE_RECURSE ${profile}/profile.lock)
  if(plant STREQUAL "folder")
    file(MAKE_DIRECTORY ${profile}/profile.lock)
  else()
    file(WRITE ${WORK}/victim.txt "not the game's\n")
    file(CREATE_LINK ${WORK}/victim.txt ${profile}/profile.lock SYMBOLIC)
  endif()
  execute_process(COMMAND ${BIN} --headless --frames 5 --profile ${profile}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "cannot lock the profile folder")
    message(FATAL_ERROR "a profile whose lock is a ${plant} was not refused with status 2 (status ${rc}):\n${err}")
  endif()
endforeach()
file(READ ${WORK}/victim.txt victim)
if(NOT victim STREQUAL "not the game's\n")
  message(FATAL_ERROR "the lock wrote through its link: '${victim}'")
endif()
