# An upgrade that outlives the program: from a profile with gold, the blacksmith is opened from the menu and a
# miner upgrade (10 s) started; the program ends. Started again a minute later, the level is still the old
# one until the blacksmith shows the row, which then completes it, once.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/profile)

include(${CMAKE_CURRENT_LIST_DIR}/profile_runs.cmake)

set(rows "MenuCanvas/upgradePanel/allTroop_0/upgradeCompObject/MovementSpeed")
run_script(first "clock set 2026-12-22T10:00:00
wait 3.2
expect scene Menu
click MenuCanvas/mainContent/OnUpgradeButtonClicked
click ${rows}/UpgradeOnClick
expect store total_gold 4000
expect store-part Miner_MovementSpeed_startTime \"12/22/2026 10:00:0\"
expect active ${rows}/SkipUpgradeOnClick
screenshot upgrade_counting.png
" --dev-level 3 --dev-gold 5000)
run_script(second "clock set 2026-12-22T10:01:00
wait 3.2
expect scene Menu
# Not completed yet: the start moment is still stored (and no level has been written).
expect store-part Miner_MovementSpeed_startTime \"12/22/2026 10:00:0\"
click MenuCanvas/mainContent/OnUpgradeButtonClicked
expect store Miner_MovementSpeed_upgrade_level 1
expect store Miner_MovementSpeed_startTime \"\"
expect text ${rows}/levelText \"1\"
wait 1
expect store Miner_MovementSpeed_upgrade_level 1
screenshot upgrade_done.png
")
