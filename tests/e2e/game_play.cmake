# The level scene, driven through the binary.
add_test(NAME e2e_game_play_pick_up
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside> --headless
          --data-dir DATA_DIR --script ${CMAKE_CURRENT_LIST_DIR}/game_play_pick_up.script)
set_tests_properties(e2e_game_play_pick_up PROPERTIES LABELS e2e)
