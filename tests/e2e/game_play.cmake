# The level scene, driven through the binary.
add_test(NAME e2e_game_play_pick_up
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside> --headless
          --data-dir DATA_DIR --script ${CMAKE_CURRENT_LIST_DIR}/game_play_pick_up.script)
set_tests_properties(e2e_game_play_pick_up PROPERTIES LABELS e2e)

# Pause, Back and restart of a level on a phone, with its advertisements.
add_test(NAME e2e_game_play_pause
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside> --headless
          --data-dir DATA_DIR --platform android --online
          --script ${CMAKE_CURRENT_LIST_DIR}/game_play_pause.script)
set_tests_properties(e2e_game_play_pause PROPERTIES LABELS e2e)

# The tutorial of a first run of level 1, then leaving a level on the Back key.
add_test(NAME e2e_game_play_first_run
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside> --headless
          --data-dir DATA_DIR --platform android --online
          --script ${CMAKE_CURRENT_LIST_DIR}/game_play_first_run.script)
set_tests_properties(e2e_game_play_first_run PROPERTIES LABELS e2e)
