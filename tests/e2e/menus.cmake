# The level list and the result screen through the curbside binary.
add_test(NAME e2e_menus_level_to_result
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside> --headless
          --data-dir DATA_DIR --script ${CMAKE_CURRENT_LIST_DIR}/menus_level_to_result.script)
set_tests_properties(e2e_menus_level_to_result PROPERTIES LABELS e2e)

# The main menu from a fresh data directory: the first start accepts the
# privacy policy and saves new settings; a second run of the game finds them.
add_test(NAME e2e_main_menu_settings
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir bash -c
          "\"$0\" --headless --data-dir DATA_DIR --script \"$1\" && \"$0\" --headless --data-dir DATA_DIR --script \"$2\""
          $<TARGET_FILE:curbside> ${CMAKE_CURRENT_LIST_DIR}/main_menu_settings.script
          ${CMAKE_CURRENT_LIST_DIR}/main_menu_settings_check.script)
set_tests_properties(e2e_main_menu_settings PROPERTIES LABELS e2e)

# The frame-rate overlay: F3 in any scene, and shown from the start with --show-fps.
add_test(NAME e2e_frame_rate_overlay
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside> --headless
          --data-dir DATA_DIR --script ${CMAKE_CURRENT_LIST_DIR}/frame_rate_overlay.script)
add_test(NAME e2e_frame_rate_overlay_switch
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside> --headless
          --data-dir DATA_DIR --show-fps --script ${CMAKE_CURRENT_LIST_DIR}/frame_rate_overlay_shown.script)
set_tests_properties(e2e_frame_rate_overlay e2e_frame_rate_overlay_switch PROPERTIES LABELS e2e)

# A new player's whole loop through the menus with the autopilot driving
# level 1; a second run of the game finds the fare, the unlock and the settings.
add_test(NAME e2e_whole_loop
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir bash -c
          "\"$0\" --headless --autopilot --seed 7 --data-dir DATA_DIR --script \"$1\" && \"$0\" --headless --data-dir DATA_DIR --script \"$2\""
          $<TARGET_FILE:curbside> ${CMAKE_CURRENT_LIST_DIR}/whole_loop.script
          ${CMAKE_CURRENT_LIST_DIR}/whole_loop_check.script)
set_tests_properties(e2e_whole_loop PROPERTIES LABELS e2e)

# A fresh player through all fifteen levels and the menus, buying vehicles as
# the balance allows, with the store's invariants checked after every run.
add_test(NAME e2e_campaign COMMAND ${CMAKE_CURRENT_LIST_DIR}/campaign.sh $<TARGET_FILE:curbside>)
set_tests_properties(e2e_campaign PROPERTIES LABELS e2e TIMEOUT 900)
