# A new player who closes the game in the middle of a lesson and starts it again, on the same profile:
# the first lesson, left at the swipe hint, starts over from the view's travel and the welcome (the player
# is still on the first battle, which still opens without the menu); the second lesson, left frozen on
# retreat, opens again from the menu waiting for the enemy with the game running. The level and the gold
# the player had are kept.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/profile)

include(${CMAKE_CURRENT_LIST_DIR}/profile_runs.cmake)

run_script(first_lesson_left "clock set 2026-12-22T10:00:00
wait 3.2
expect scene Level
wait 6.5
click */welcomePanel/OnCloseButtonClick
click */BuyTroop_3
wait 12
click */BuyTroop_0
wait 10
click */BuyTroop_0
wait 30
click */OnAttackButtonClicked
wait 0.5
expect active */swipeDirection
")
run_script(first_lesson_again "clock set 2026-12-22T10:05:00
wait 3.2
expect scene Level
frames 2
expect active */InGameCanvas/Tutorial
expect inactive */swipeDirection
expect inactive */Tutorial/mask
wait 6.3
expect active */Tutorial/welcomePanel
screenshot restart_welcome.png
click */welcomePanel/OnCloseButtonClick
wait 1.2
expect active */Tutorial/BuyTroop_3
expect text */instructionPanel/Text \"Buy your first miner to dig gold!\"
screenshot restart_miner.png
")

file(REMOVE_RECURSE ${WORK}/profile)
file(MAKE_DIRECTORY ${WORK}/profile)
set(second_battle "wait 3.2
expect scene Menu
click MenuCanvas/mainContent/OnBattleClick
click MenuCanvas/modeSelection/SelectOnClick_0
wait 3.1
expect scene Level
frames 2
expect active */InGameCanvas/Tutorial
")
run_script(second_lesson_left "clock set 2026-12-22T10:00:00
${second_battle}wait 90
expect active */Tutorial/OnBackButtonClicked
expect text */instructionPanel/Text \"The enemy is too strong: retreat!\"
expect store level 1
expect store total_gold 700
" --dev-level 1 --dev-gold 700)
run_script(second_lesson_again "clock set 2026-12-22T10:05:00
${second_battle}expect inactive */Tutorial/mask
expect inactive */instructionPanel
# The game runs: the battle's income comes in, and the enemy's attack asks for retreat again.
expect text */coinsText/Text \"300\"
wait 5.2
expect text */coinsText/Text \"310\"
wait 90
expect active */Tutorial/OnBackButtonClicked
screenshot restart_retreat.png
click */OnBackButtonClicked
wait 0.5
expect inactive */Tutorial/mask
expect store level 1
expect store total_gold 700
")
