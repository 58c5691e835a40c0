# A desktop session: the game runs in a window (SDL's dummy video driver stands in for a display) on the
# first battle, a second start on the same profile is refused while it runs, and the window is closed in
# the middle of the battle. SIGTERM reaches SDL as the same quit event a click on the window's close button
# sends; --preserve-status keeps the game's own exit status, so 0 means it shut down by itself. What the
# battle booked before the close (the miners' gold in the day's quest record, the level's start in
# analytics.db) must be in the profile afterwards.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(profile ${WORK}/profile)

execute_process(COMMAND timeout --preserve-status -s TERM 20 ${BIN} --profile ${profile} --seed 1 --dev-level 0
                COMMAND sh -c "sleep 5; exec \"$0\" --headless --frames 5 --profile \"$1\" 2>&1" ${BIN} ${profile}
                WORKING_DIRECTORY ${WORK} RESULTS_VARIABLE statuses OUTPUT_VARIABLE second ERROR_VARIABLE errors)
list(GET statuses 0 game)
list(GET statuses 1 refused)
if(NOT game EQUAL 0)
  message(FATAL_ERROR "the windowed game did not shut down cleanly on close (status ${game}):\n${errors}")
endif()
if(refused EQUAL 0 OR NOT second MATCHES "already running on the profile")
  message(FATAL_ERROR "a second start on the busy profile was not refused (status ${refused}):\n${second}")
endif()

execute_process(COMMAND ${BIN} --dump-profile --profile ${profile} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--dump-profile failed with status ${rc}")
endif()
string(JSON record GET "${dump}" "daily-quest-record" "value")
if(NOT record MATCHES "(^|;)Mining:[1-9][0-9]*(;|$)")
  message(FATAL_ERROR "the miners' gold of the closed battle was lost: daily-quest-record is ${record}")
endif()
# analytics.db is SQLite: its events are stored as text, so the level start can be found in the file or in
# its write-ahead log (kept beside it when the game closes).
file(STRINGS ${profile}/analytics.db events REGEX "LEVEL_START")
if(NOT events AND EXISTS ${profile}/analytics.db-wal)
  file(STRINGS ${profile}/analytics.db-wal events REGEX "LEVEL_START")
endif()
if(NOT events)
  message(FATAL_ERROR "analytics.db lost the level start of the closed battle")
endif()
