# The daily reminder across three starts of one profile: the first start (10:00) schedules today's 18:00
# reminder, which a script reads back from notifications.db; the game is closed through 18:00, so the start
# at 19:30 shows the missed reminder on its card; a third start the same evening shows nothing again.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/profile)

include(${CMAKE_CURRENT_LIST_DIR}/profile_runs.cmake)
function(start_with name body)
  run_script(${name} "${body}" --dev-level 3)
endfunction()

start_with(morning "clock set 2026-12-22T10:00:00
wait 1
expect inactive NotificationManager/ReminderCanvas/reminderToast
expect reminder 1000 title \"Your formation is ready!\"
expect reminder 1000 text \"Let's play and enjoy\"
expect reminder 1000 channel notification-18h
expect reminder 1000 fire_time \"12/22/2026 18:00:00\"
expect reminder 1000 repeat_seconds 86400
")
start_with(evening "clock set 2026-12-22T19:30:00
frames 20
expect active NotificationManager/ReminderCanvas/reminderToast
expect text NotificationManager/ReminderCanvas/reminderToast/titleText \"Your formation is ready!\"
expect text NotificationManager/ReminderCanvas/reminderToast/text \"Let's play and enjoy\"
screenshot reminder_on_loading.png
wait 3.5
expect scene Menu
screenshot reminder_on_menu.png
click NotificationManager/ReminderCanvas/reminderToast/OnCloseReminderClick
expect inactive NotificationManager/ReminderCanvas/reminderToast
expect reminder 1000 fire_time \"12/22/2026 18:00:00\"
")
start_with(night "clock set 2026-12-22T21:00:00
wait 1
expect inactive NotificationManager/ReminderCanvas/reminderToast
")
